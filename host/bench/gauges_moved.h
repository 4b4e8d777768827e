// The gauges of the example panel window kept moving as a user moves them: the gear lowered
// and raised, the power lever dragged up and down, the airspeed stepped. The benchmarks act
// so between ticks, outside what they time.
#pragma once

#include "viewer.h"

namespace gaugeview {

// What the user does before tick `i`, at the viewer's scale: a click on the lamps every 5 s
// between drags, a drag of the power lever down and up over 4 s, the airspeed up a step
// every half second.
void move_gauges(Viewer& viewer, int i);

}  // namespace gaugeview
