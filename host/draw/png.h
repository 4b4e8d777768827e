// PNG output of a drawn frame: 8-bit RGBA, the alpha channel marking what was drawn.
#pragma once

#include <string>

#include "draw/raster.h"

namespace panelhost {

// Writes `picture` to `path`; throws HostError naming the file if it cannot.
void write_png(const std::string& path, const Pixels& picture);

}  // namespace panelhost
