// What was done to the gauges shown, frame by frame, to be written as a scenario that
// gaugehost plays to the same picture: clicks, held drags (the pointer's place at each frame
// it moved), airspeeds, failures and repairs, and the steps of a scenario played. Each is
// kept with the frame it acts before, the scale its points were at, and the panel window it
// was done in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "host_records.h"
#include "scenario/scenario.h"

namespace gaugeview {

class ActionLog {
  public:
    // Where an action was done: the frame it acts before, the scale of its points, and the
    // panel's window (none for a module).
    struct Where {
        std::uint32_t frame;
        int scale;
        std::optional<std::size_t> window;
    };

    void clear();
    // A press of the button: its click, and where `held`, the drag it began.
    void press(const Where& where, PIXPOINT at, bool held);
    // The pointer moved while the drag is held; the last place in a frame is kept.
    void held_at(std::uint32_t frame, PIXPOINT at);
    void release() { holding_.reset(); }
    // Any other action, a click or a drag of a scenario among them.
    void act(const Where& where, panelhost::ScenarioAction action);

    // The steps, timed at the clock's rate, their points at `scale`; the clicks and drags of
    // windows other than `window` left out, and counted in `left_out`.
    std::vector<panelhost::ScenarioStep> steps(int rate_per_second, int scale, std::optional<std::size_t> window,
                                               std::size_t& left_out) const;

  private:
    struct Held {
        PIXPOINT pressed_at;
        std::vector<std::pair<std::uint32_t, PIXPOINT>> moves;  // the last place of each frame it moved
    };
    struct Entry {
        Where where;
        std::optional<panelhost::ScenarioAction> action;  // none: a press
        std::optional<Held> held;                          // a press that began a drag
        PIXPOINT pressed_at{};
    };

    std::vector<Entry> entries_;
    std::optional<std::size_t> holding_;  // the entry of the press whose drag is held
};

// A frame's time as a scenario writes it: to 0.0001 s, well inside the half frame by which
// gaugehost finds the frame a step acts before, at any rate up to 1000 a second.
double frame_seconds(std::uint32_t frame, int rate_per_second);

}  // namespace gaugeview
