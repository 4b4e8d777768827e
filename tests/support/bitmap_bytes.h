// Bitmaps built byte by byte from a few fields, as a module's resource stores one (the
// information header, the palette, the rows) or as a .bmp file does (the same behind a
// 14-byte file header).
#pragma once

#include <cstdint>
#include <vector>

#include "load/dib.h"

namespace gaugetest {

struct DibFields {
    std::int32_t width;
    std::int32_t height;  // negative: top row stored first
    std::uint16_t bits_per_pixel = 8;
    std::uint32_t compression = 0;
    std::vector<panelhost::Rgba> palette;  // its size is the header's colours-used count
    // The rows as stored, each padded to 4 bytes: palette indexes, or blue, green, red.
    std::vector<std::vector<std::uint8_t>> stored_rows;
    std::uint32_t header_bytes = 40;  // as the header's first field says; 40 bytes are written
};

// The information header, the palette (blue, green, red, 0 per entry), then the rows.
std::vector<std::uint8_t> dib(const DibFields& fields);
// "BM", the file's size, two reserved words and where the rows start, then the bitmap.
std::vector<std::uint8_t> bmp_file(const DibFields& fields);

}  // namespace gaugetest
