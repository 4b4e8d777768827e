// PNG output of a drawn frame: 8-bit RGBA, the alpha channel marking what was drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "draw/raster.h"

namespace panelhost {

// How hard the writer works: a small file, for a picture that is kept, or fast, for many
// frames a second and the many pictures of a batch.
enum class Compression { small, fast };

// `picture` encoded as a PNG file, whose bytes are handed to `take` in one piece, still the
// writer's: nothing copies them, since a window's may take hundreds of megabytes. Throws
// HostError for a picture of no pixels, and what `take` throws.
void encode_png(const Pixels& picture, Compression compression, const std::function<void(std::span<const std::uint8_t>)>& take);

// Writes `picture` to `path` whole or not at all (see OutputFile); throws HostError naming
// the file if it cannot, or for a picture of no pixels.
void write_png(const std::string& path, const Pixels& picture, Compression compression = Compression::small);

}  // namespace panelhost
