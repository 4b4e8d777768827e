// PNG output of a drawn frame: 8-bit RGBA, the alpha channel marking what was drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draw/raster.h"

namespace panelhost {

// How hard the writer works: smallest file, or fast for many frames a second.
enum class Compression { smallest, fast };

// `picture` as the bytes of a PNG file; throws HostError for a picture of no pixels.
std::vector<std::uint8_t> png_bytes(const Pixels& picture, Compression compression = Compression::smallest);

// Writes `picture` to `path` (see write_output_file); throws HostError naming the file if
// it cannot, or for a picture of no pixels.
void write_png(const std::string& path, const Pixels& picture);

}  // namespace panelhost
