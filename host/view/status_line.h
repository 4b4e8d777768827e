// The status line across the bottom of the window: the frame, the clock, recording, night,
// electrics and airspeed, the pointer's place in design units, and the last message or
// error; in layout mode, the selected gauge's line, the snap and whether the panel.cfg has
// unsaved changes in their stead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host_records.h"

namespace gaugeview {

struct StatusFacts {
    std::uint32_t frame;
    bool paused;
    bool recording;
    bool night;
    bool electrics_failed;
    double airspeed_knots;
    std::optional<PIXPOINT> pointer_units;  // none: the pointer is off the picture
    bool layout_mode = false;
    std::string selected_line;  // empty: none selected
    int snap_units = 0;         // 0: no snapping
    bool unsaved = false;
    std::string message;  // empty: none
};

// "frame 42 | running | day | electrics on | 120 kt | at 540,100 | recording | saved lamps.png",
// in layout mode "layout | gauge03=wheelhandle!wheelhandle, 540, 100, 15, 75 | at 540,100 |
// snap 5 | unsaved | saved panel.cfg".
std::string status_text(const StatusFacts& facts);

}  // namespace gaugeview
