// A panel.cfg's gauge lines edited from the command line: --set, --add and --remove made in
// the order given on --window's window, changing no other byte of the file; the edited file
// printed as it is or, with --write, written over the old one, which is kept as
// PANEL.CFG.bak.
#pragma once

#include "options.h"

namespace gaugehost {

// The exit code: 1 for an edit of a window or a line the file does not have, 2 where the
// file cannot be read, 3 where it cannot be written.
int edit_panel(const Options& options);

}  // namespace gaugehost
