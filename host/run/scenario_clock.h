// A scenario played on a session's clock, as gaugehost's run and gaugeview's window both play
// one: before each frame, the steps due by that frame's time are applied in their order, then
// every held drag moves the pointer on along its path.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "run/session.h"
#include "scenario/scenario.h"

namespace panelhost {

// The latest time a step may have to act before the frame that begins at `now` seconds:
// times are compared at the clock's resolution, so that "1.0" falls on frame 18 at 18
// frames per second whatever the rounding of 1/18. A step acts before the first frame
// whose due time is past its own.
inline double due_before(double now, int rate_per_second) { return now + 0.5 / rate_per_second; }

class ScenarioClock {
  public:
    // Told of each step as it is applied; a click's or a drag's outcome with it, else null.
    using Applied = std::function<void(const ScenarioStep&, const Session::MouseOutcome*)>;

    explicit ScenarioClock(std::vector<ScenarioStep> steps) : steps_(std::move(steps)) {}

    // The steps due before the session's next frame, then the held drags moved on.
    void before_frame(Session& session, const Applied& applied);
    // The held drags let go of, for a session that no longer holds their gauges; the steps
    // to come still act.
    void let_go() { drags_.clear(); }
    // From the first step again, nothing held.
    void restart();
    // The steps' points are at `steps_scale` and the session draws at `session_scale`: each
    // point is moved from the one to the other, to the nearest pixel.
    void set_point_scales(int steps_scale, int session_scale) {
        point_factor_ = static_cast<double>(session_scale) / steps_scale;
    }

  private:
    struct Drag {
        Session::HeldDrag held;
        ScenarioDrag path;
        double began_seconds;
    };

    void apply(Session& session, const ScenarioStep& step, double now, const Applied& applied);
    void move_drags(Session& session, double now);
    PIXPOINT session_point(double x, double y) const;

    std::vector<ScenarioStep> steps_;
    std::size_t next_step_ = 0;
    std::vector<Drag> drags_;
    double point_factor_ = 1.0;
};

}  // namespace panelhost
