// gaugehost --panel FILE --check: every problem of the window (or with --all-windows of every
// window), as reading the file, its look and opening its lines find them, one line each in
// line order and a line of counts; nothing drawn, no module code run past opening a gauge.
#pragma once

#include "options.h"

namespace gaugehost {

// The exit code: 0 without problems, 4 with warnings only, 2 with any error.
int check_panel(const Options& options);

}  // namespace gaugehost
