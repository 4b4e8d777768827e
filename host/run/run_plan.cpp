/*
 * Carries out a run plan on a session from its settings to the unload. run() applies the settings,
 * installs, and hands the frames to a Clock, which lets the scenario act before each frame and
 * records some of the pictures. The mouse steps and the hover follow once the clock has stopped,
 * then the files are written and the gauges killed and unloaded. Results go to the observer as
 * they arise.
 */
#include "run/run_plan.h"

#include <cmath>
#include <variant>

#include "base/text_format.h"
#include "base/utf8_path.h"
#include "draw/apng.h"
#include "draw/png.h"
#include "run/scenario_clock.h"

namespace panelhost {

namespace {

// The frames of the clock with the scenario's actions between them, and the recording.
class Clock {
  public:
    // The session, plan and observer are held by reference and must outlive the clock, while the
    // scenario's steps are copied. A recording is set up here, before any frame runs.
    Clock(Session& session, const RunPlan& plan, RunObserver& observer)
        : session_(session), plan_(plan), observer_(observer), scenario_(plan.scenario) {
        if (plan.record_path) animation_.emplace(utf8_path(*plan.record_path), plan.record_limit_bytes, plan.compression);
    }

    void run_frames(std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) tick();
    }
    // Runs until every gauge has settled, at least one frame.
    void run_until_settled() {
        // The test on i makes the first frame run without asking whether the gauges have settled.
        for (int i = 0; i < most_frames_to_settle && (i == 0 || !session_.settled()); ++i) tick();
    }
    void write_recording() {
        if (!animation_) return;
        animation_->finish();
        if (animation_->cut()) observer_.recording_cut(*plan_.record_path, *animation_);
    }

  private:
    // The actions due by the next frame's time, then the held drags moved on, then the frame.
    void tick() {
        scenario_.before_frame(session_, [&](const ScenarioStep& step, const Session::MouseOutcome* outcome) {
            // Airspeed, token and failure steps come with a null outcome and are not reported.
            // What remains is a click or a drag, so the std::get calls below cannot throw.
            if (!outcome) return;
            const bool click = std::holds_alternative<ScenarioClick>(step.action);
            const FieldPoint at = click ? std::get<ScenarioClick>(step.action).at : std::get<ScenarioDrag>(step.action).from;
            observer_.acted({click ? MouseStep::click : MouseStep::drag, {at.x, at.y}}, *outcome);
        });
        const Pixels& picture = session_.frame();
        // The count already includes the frame just drawn, hence the minus one. With record_every
        // 3, frames 1, 4 and 7 are kept, each shown for 3/18 s at rate 18. record_every must not
        // be 0.
        if (animation_ && (session_.frames() - 1) % plan_.record_every == 0) {
            animation_->add_frame(picture, {.numerator = static_cast<std::uint16_t>(plan_.record_every),
                                           .denominator = static_cast<std::uint16_t>(session_.rate())});
        }
    }

    Session& session_;
    const RunPlan& plan_;
    RunObserver& observer_;
    ScenarioClock scenario_;
    std::optional<AnimatedPng> animation_;
};

}  // namespace

// Tests whether seconds were given, not their value: 0 seconds is a timed run of no frames.
bool timed(const RunPlan& plan) { return !plan.scenario.empty() || plan.seconds; }

std::int64_t timed_frames(const RunPlan& plan) {
    // Given seconds win even over a longer scenario. Without them, a scenario ending at 10 s runs
    // 15 s, which is 270 frames at rate 18.
    const double seconds = plan.seconds.value_or(scenario_end_seconds(plan.scenario) + seconds_after_scenario);
    const double frames = std::round(seconds * plan.rate_per_second);
    // Written as a negation so that NaN is refused too, and done before the cast, which is
    // undefined for a value too large for the integer.
    if (!(frames <= static_cast<double>(most_clock_frames))) {
        throw RunTooLong("a run of " + number(seconds) + " s at " + std::to_string(plan.rate_per_second) +
                         " frames per second: more than the " + std::to_string(most_clock_frames) +
                         " frames a run may take");
    }
    return static_cast<std::int64_t>(frames);
}

void run(Session& session, const RunPlan& plan, RunObserver& observer) {
    // Worked out first, so a run that is too long throws before the session is touched.
    const std::int64_t frames = timed(plan) ? timed_frames(plan) : 0;
    session.set_rate(plan.rate_per_second);
    session.store_fuel_as(plan.fuel);
    session.set_tokens(plan.tokens);
    if (plan.electrics_failed) session.fail(FailureSystem::panel_electrics);
    session.set_night(plan.night);
    session.install();
    if (plan.airspeed_knots) session.aircraft().fly_airspeed({{.seconds = 0.0, .knots = *plan.airspeed_knots}});
    Clock clock(session, plan, observer);
    if (timed(plan)) {
        clock.run_frames(frames);
    } else if (plan.frames) {
        clock.run_frames(*plan.frames);
    } else {
        clock.run_until_settled();
    }
    // Counted after the clock, so only gauges closed by the clicks, drags or hover below call for
    // a new compose.
    const std::size_t closed_before = session.closed().size();
    for (const MouseStep& step : plan.mouse_steps) {
        observer.acted(step, step.kind == MouseStep::click ? session.click(step.point) : session.drag(step.point));
    }
    if (plan.hover) observer.hovered(*plan.hover, session.hover(*plan.hover));
    // A mouse action changes no gauge's picture by itself, but a gauge it closed is marked in
    // its place; without frames the gauges are drawn once.
    const bool marked = session.closed().size() > closed_before;
    const Pixels& picture = session.frames() > 0 && !marked ? session.picture() : session.compose();
    if (plan.png_path) write_png(*plan.png_path, picture, plan.compression);
    clock.write_recording();
    observer.composed(session);
    session.kill();
    observer.unloaded(session.unload());
}

}  // namespace panelhost
