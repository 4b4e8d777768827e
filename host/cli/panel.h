// --panel: a window of a panel.cfg drawn with all its gauges, each at its place and size,
// with the mouse acting in panel pixels on the gauge under the pointer.
#pragma once

#include "options.h"

namespace gaugehost {

// Returns the exit code; prints the one-line error itself.
int compose_panel(const Options& options);

}  // namespace gaugehost
