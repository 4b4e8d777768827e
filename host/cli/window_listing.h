// gaugehost --panel FILE --windows: every window of the file as the host opens it: its
// section, title and ident, its design and pixel sizes, its background, whether it shows and
// where, and each gauge line's box in window pixels and whether it is drawn. The modules are
// opened to size the gauges that take their default width; nothing is drawn.
#pragma once

#include "options.h"

namespace gaugehost {

int list_windows(const Options& options);

}  // namespace gaugehost
