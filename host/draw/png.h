// PNG output of a drawn frame: 8-bit RGBA, the alpha channel marking what was drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draw/raster.h"

namespace panelhost {

// How hard the writer works: smallest file, or fast for many frames a second.
enum class Compression { smallest, fast };

// `picture` as the bytes of a PNG file.
std::vector<std::uint8_t> png_bytes(const Pixels& picture, Compression compression = Compression::smallest);

// Writes `picture` to `path`; throws HostError naming the file if it cannot.
void write_png(const std::string& path, const Pixels& picture);

}  // namespace panelhost
