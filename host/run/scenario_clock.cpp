#include "run/scenario_clock.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace panelhost {

void ScenarioClock::before_frame(Session& session, const Applied& applied) {
    const double now = session.seconds();
    const double due = due_before(now, session.rate());
    for (; next_step_ < steps_.size() && steps_[next_step_].at_seconds < due; ++next_step_) {
        apply(session, steps_[next_step_], now, applied);
    }
    move_drags(session, now);
}

PIXPOINT ScenarioClock::session_point(double x, double y) const {
    return {static_cast<std::int32_t>(std::lround(x * point_factor_)),
            static_cast<std::int32_t>(std::lround(y * point_factor_))};
}

void ScenarioClock::restart() {
    next_step_ = 0;
    drags_.clear();
}

// One handler per kind of action: an action without one does not compile.
void ScenarioClock::apply(Session& session, const ScenarioStep& step, double now, const Applied& applied) {
    std::visit(ActionHandlers{
                   [&](const ScenarioClick& click) {
                       const Session::MouseOutcome outcome = session.click(session_point(click.at.x, click.at.y));
                       applied(step, &outcome);
                   },
                   [&](const ScenarioDrag& drag) {
                       const Session::MouseOutcome outcome = session.drag(session_point(drag.from.x, drag.from.y));
                       drags_.push_back({Session::HeldDrag(outcome), drag, now});
                       applied(step, &outcome);
                   },
                   [&](const ScenarioAirspeed& airspeed) {
                       session.aircraft().fly_airspeed(airspeed.profile);
                       applied(step, nullptr);
                   },
                   [&](const ScenarioToken& token) {
                       session.set_tokens({token});
                       applied(step, nullptr);
                   },
                   [&](const ScenarioFailure& failure) {
                       failure.failed ? session.fail(FailureSystem::panel_electrics)
                                      : session.repair(FailureSystem::panel_electrics);
                       applied(step, nullptr);
                   },
               },
               step.action);
}

// Every held drag reports the pointer's place on its straight path at this time to the
// area where it began; the last point ends it.
void ScenarioClock::move_drags(Session& session, double now) {
    std::erase_if(drags_, [&](const Drag& drag) {
        if (now <= drag.began_seconds) return false;
        const double fraction = std::min(1.0, (now - drag.began_seconds) / drag.path.seconds);
        // The pointer's place on the path at the steps' scale, to the nearest pixel there, then
        // moved to the session's.
        const auto along = [&](std::int32_t from, std::int32_t to) {
            return static_cast<double>(std::lround(from + (to - from) * fraction));
        };
        session.drag_on(drag.held,
                        session_point(along(drag.path.from.x, drag.path.to.x), along(drag.path.from.y, drag.path.to.y)));
        return fraction >= 1.0;
    });
}

}  // namespace panelhost
