// The status line across the bottom of the window: the frame, the clock, recording, night,
// electrics and airspeed, and the last message or error.
#pragma once

#include <cstdint>
#include <string>

namespace gaugeview {

struct StatusFacts {
    std::uint32_t frame;
    bool paused;
    bool recording;
    bool night;
    bool electrics_failed;
    double airspeed_knots;
    std::string message;  // empty: none
};

// "frame 42 | running | day | electrics on | 120 kt | recording | saved lamps.png"
std::string status_text(const StatusFacts& facts);

}  // namespace gaugeview
