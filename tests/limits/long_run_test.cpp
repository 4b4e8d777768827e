// A long run keeps what its outputs list and no more: the journal and the timeline hold the
// same after twice the frames, their first records the same ones, while their counts go on
// and every key event reaches the aircraft; and the process holds as much after twice the
// frames of a run that keeps only counts.
#include <gtest/gtest.h>

#include "limits_programs.h"
#include "process_resources.h"
#include "run/run_plan.h"

namespace {

using limits::module_path;
using panelhost::Keeping;
using panelhost::Session;

// The power lever held and dragged down over `seconds`, a key event every frame, and the
// airspeed rising, a token change every frame.
std::string lever_and_airspeed(int seconds) {
    const std::string over = std::to_string(seconds);
    return "0 drag 80,0 -> 80,398 over " + over + "\n0 airspeed 0:0 " + over + ":300\n";
}

// What a run kept and counted by its end.
struct RunHeld {
    std::vector<panelhost::Service> calls;
    std::vector<panelhost::KeyEvent> journal_key_events;
    std::vector<Session::TimedKeyEvent> key_events;
    std::size_t token_changes;
    std::uint64_t calls_recorded, key_events_recorded, key_events_met, token_changes_met;
    double power_lever;
};

// A run of `seconds` of the lever and the airspeed moving over `moving_seconds`.
RunHeld run_powerquad(const Keeping& keeping, int seconds, int rate, int moving_seconds) {
    Session session({}, keeping);
    session.open({.module = module_path("powerquad")});
    panelhost::RunPlan plan;
    plan.scenario = panelhost::parse_scenario(lever_and_airspeed(moving_seconds), "long.txt");
    plan.seconds = seconds;
    plan.rate_per_second = rate;
    panelhost::RunObserver quiet;
    panelhost::run(session, plan, quiet);
    const panelhost::Journal& journal = session.host().journal();
    std::vector<panelhost::Service> calls;
    for (const panelhost::ServiceCall& call : journal.calls()) calls.push_back(call.service);
    return {.calls = calls,
            .journal_key_events = journal.key_events(),
            .key_events = session.key_events(),
            .token_changes = session.token_changes().size(),
            .calls_recorded = journal.calls_recorded(),
            .key_events_recorded = journal.key_events_recorded(),
            .key_events_met = session.key_events_met(),
            .token_changes_met = session.token_changes_met(),
            .power_lever = session.aircraft().state().power};
}

TEST(LongRun, KeepsAsMuchAfterTwiceTheFramesAndCountsThemAll) {
    const struct {
        const char* name;
        Keeping keeping;
    } cases[] = {
        {"a summary's: counts and the first key events", {.journal_calls = 0, .journal_key_events = 10, .timeline = 0}},
        {"a report's, each kind up to its cap", {.journal_calls = 50, .journal_key_events = 20, .timeline = 30}},
    };
    constexpr int seconds = 5, rate = 18;
    constexpr std::uint64_t frames = seconds * rate;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunHeld once = run_powerquad(c.keeping, seconds, rate, 4 * seconds);
        const RunHeld twice = run_powerquad(c.keeping, 2 * seconds, rate, 4 * seconds);
        for (const RunHeld* run : {&once, &twice}) {
            EXPECT_EQ(run->calls.size(), c.keeping.journal_calls);
            EXPECT_EQ(run->journal_key_events.size(), c.keeping.journal_key_events);
            EXPECT_EQ(run->key_events.size(), c.keeping.timeline);
            EXPECT_EQ(run->token_changes, c.keeping.timeline);
        }
        EXPECT_EQ(twice.calls, once.calls) << "the first ones kept";
        EXPECT_EQ(twice.journal_key_events, once.journal_key_events);
        for (std::size_t i = 0; i < once.key_events.size(); ++i) EXPECT_EQ(twice.key_events[i].frame, once.key_events[i].frame);

        // Every frame the lever sends a key event, the gauge's routines make service calls and
        // the airspeed moves.
        EXPECT_GE(twice.calls_recorded, once.calls_recorded + 2 * frames);
        EXPECT_EQ(twice.key_events_recorded, once.key_events_recorded + frames);
        EXPECT_EQ(twice.key_events_met, twice.key_events_recorded) << "every key event reached the aircraft";
        EXPECT_GE(twice.token_changes_met, once.token_changes_met + frames);
        EXPECT_LT(twice.power_lever, once.power_lever) << "the lever went on down with the drag";
    }
}

// What the process holds after twice the frames is what it held after the first half:
// nothing a session meets every frame piles up. The lever's key event, its token change and
// the airspeed's, and the gauge's service calls come to more than 2 MB over the second half's
// 20000 frames, were they kept.
TEST(LongRun, TheProcessHoldsAsMuchAfterTwiceTheFrames) {
    Session session({}, {.journal_calls = 0, .journal_key_events = 10, .timeline = 0});
    session.open({.module = module_path("powerquad")});
    session.install();
    constexpr int half = 20000;
    const Session::HeldDrag held(session.drag({80, 0}));
    session.aircraft().fly_airspeed({{.seconds = 0, .knots = 0}, {.seconds = 2 * half / 18.0, .knots = 300}});
    int frame = 0;
    const auto run_on = [&] {
        for (const int end = frame + half; frame < end; ++frame) {
            session.drag_on(held, {80, frame * 398 / (2 * half)});
            session.frame();
        }
    };
    run_on();
    const std::size_t after_half = gaugetest::process_resources().committed_private_bytes;
    run_on();
    const std::size_t after_all = gaugetest::process_resources().committed_private_bytes;
    EXPECT_LT(after_all, after_half + (512 << 10))
        << "committed after " << half << " frames: " << after_half << ", after " << 2 * half << ": " << after_all;
    EXPECT_EQ(session.host().journal().key_events_recorded(), 2u * half + 1) << "every frame moved the lever";
    EXPECT_EQ(session.key_events_met(), 2u * half + 1);
    session.kill();
    session.unload();
}

}  // namespace
