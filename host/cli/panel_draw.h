// Drawing a panel.cfg's window, or with --all-windows every one: each window in a session of
// its own with the same run options (tokens, failures, night, updates, scenario, rate), its
// picture and recording each to a file of its own. A line that cannot be opened, and a gauge
// that misuses the host or faults as it runs, is marked in its place and the rest of the
// window drawn; every problem is told on standard error, one line each, in line order.
#pragma once

#include <vector>

#include "options.h"
#include "overwritten_inputs.h"

namespace gaugehost {

// The exit code: 3 where a window's run stopped or a gauge was closed as it ran, else 2
// where a line or a window is wrong, else 0; 1 where a window's picture or recording would
// replace one of `inputs` (those the command line names), the panel's backgrounds or its
// modules, or each other.
int draw_panel(const Options& options, const std::vector<RunFile>& inputs);

}  // namespace gaugehost
