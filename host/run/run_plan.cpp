#include "run/run_plan.h"

#include <cmath>
#include <variant>

#include "base/text_format.h"
#include "base/utf8_path.h"
#include "draw/apng.h"
#include "draw/png.h"

namespace panelhost {

namespace {

PIXPOINT panel_point(FieldPoint point) { return {point.x, point.y}; }

// A visitor made of one lambda per alternative.
template <class... Handler>
struct Handlers : Handler... {
    using Handler::operator()...;
};

// The frames of the clock with the scenario's actions between them, and the recording.
class Clock {
  public:
    Clock(Session& session, const RunPlan& plan, RunObserver& observer)
        : session_(session), plan_(plan), observer_(observer) {
        if (plan.record_path) animation_.emplace(utf8_path(*plan.record_path), plan.record_limit_bytes, plan.compression);
    }

    void run_frames(std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) tick();
    }
    // Runs until every gauge has settled, at least one frame.
    void run_until_settled() {
        for (int i = 0; i < most_frames_to_settle && (i == 0 || !session_.settled()); ++i) tick();
    }
    void write_recording() {
        if (!animation_) return;
        animation_->finish();
        if (animation_->cut()) observer_.recording_cut(*plan_.record_path, *animation_);
    }

  private:
    struct Drag {
        Session::HeldDrag held;
        ScenarioDrag path;
        double began_seconds;
    };

    // The actions due by the next frame's time, then the held drags moved on, then the frame.
    void tick() {
        const double now = session_.seconds();
        // Times are compared at the clock's resolution, so that "1.0" falls on frame 18 at
        // 18 frames per second whatever the rounding of 1/18.
        const double due = now + 0.5 / session_.rate();
        for (; next_step_ < plan_.scenario.size() && plan_.scenario[next_step_].at_seconds < due; ++next_step_) {
            apply(plan_.scenario[next_step_], now);
        }
        move_drags(now);
        const Pixels& picture = session_.frame();
        if (animation_ && (session_.frames() - 1) % plan_.record_every == 0) {
            animation_->add_frame(picture, {.numerator = static_cast<std::uint16_t>(plan_.record_every),
                                           .denominator = static_cast<std::uint16_t>(session_.rate())});
        }
    }

    // One handler per kind of action: an action without one does not compile.
    void apply(const ScenarioStep& step, double now) {
        std::visit(Handlers{
                       [&](const ScenarioClick& click) {
                           const PIXPOINT at = panel_point(click.at);
                           observer_.acted({MouseStep::click, at}, session_.click(at));
                       },
                       [&](const ScenarioDrag& drag) {
                           const PIXPOINT at = panel_point(drag.from);
                           const Session::MouseOutcome outcome = session_.drag(at);
                           observer_.acted({MouseStep::drag, at}, outcome);
                           drags_.push_back({Session::HeldDrag(outcome), drag, now});
                       },
                       [&](const ScenarioAirspeed& airspeed) { session_.aircraft().fly_airspeed(airspeed.profile); },
                       [&](const ScenarioToken& token) { session_.set_tokens({token}); },
                       [&](const ScenarioFailure& failure) {
                           failure.failed ? session_.fail(FailureSystem::panel_electrics)
                                          : session_.repair(FailureSystem::panel_electrics);
                       },
                   },
                   step.action);
    }

    // Every held drag reports the pointer's place on its straight path at this time to the
    // area where it began; the last point ends it.
    void move_drags(double now) {
        std::erase_if(drags_, [&](const Drag& drag) {
            if (now <= drag.began_seconds) return false;
            const double fraction = std::min(1.0, (now - drag.began_seconds) / drag.path.seconds);
            const auto along = [&](std::int32_t from, std::int32_t to) {
                return static_cast<std::int32_t>(std::lround(from + (to - from) * fraction));
            };
            session_.drag_on(drag.held, {along(drag.path.from.x, drag.path.to.x), along(drag.path.from.y, drag.path.to.y)});
            return fraction >= 1.0;
        });
    }

    Session& session_;
    const RunPlan& plan_;
    RunObserver& observer_;
    std::size_t next_step_ = 0;
    std::vector<Drag> drags_;
    std::optional<AnimatedPng> animation_;
};

}  // namespace

bool timed(const RunPlan& plan) { return !plan.scenario.empty() || plan.seconds; }

std::int64_t timed_frames(const RunPlan& plan) {
    const double seconds = plan.seconds.value_or(scenario_end_seconds(plan.scenario) + seconds_after_scenario);
    const double frames = std::round(seconds * plan.rate_per_second);
    if (!(frames <= static_cast<double>(most_clock_frames))) {
        throw RunTooLong("a run of " + number(seconds) + " s at " + std::to_string(plan.rate_per_second) +
                         " frames per second: more than the " + std::to_string(most_clock_frames) +
                         " frames a run may take");
    }
    return static_cast<std::int64_t>(frames);
}

void run(Session& session, const RunPlan& plan, RunObserver& observer) {
    const std::int64_t frames = timed(plan) ? timed_frames(plan) : 0;
    session.set_rate(plan.rate_per_second);
    session.store_fuel_as(plan.fuel);
    session.set_tokens(plan.tokens);
    if (plan.electrics_failed) session.fail(FailureSystem::panel_electrics);
    session.set_night(plan.night);
    session.install();
    Clock clock(session, plan, observer);
    if (timed(plan)) {
        clock.run_frames(frames);
    } else if (plan.frames) {
        clock.run_frames(*plan.frames);
    } else {
        clock.run_until_settled();
    }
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
