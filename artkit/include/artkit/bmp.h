// Pictures as Windows bitmaps: a file header, the 40-byte information header, a full
// 256-entry palette and 8-bit pixel indexes, uncompressed, rows bottom-up and padded to four
// bytes. The palette holds the picture's colours in ascending (r, g, b) order, the unused
// entries zero, so the same picture always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "artkit/canvas.h"

namespace artkit {

inline constexpr int palette_entries = 256;

// The file's bytes. Throws std::runtime_error if the picture has more than 256 colours.
std::vector<std::uint8_t> encode_bmp(const Canvas& canvas);

// Writes the file; throws std::runtime_error naming the path if that fails.
void write_bmp(const std::string& path, const Canvas& canvas);

}  // namespace artkit
