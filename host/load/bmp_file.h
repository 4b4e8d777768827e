// A Windows .bmp file, as a panel's background is stored: the 14-byte file header ("BM",
// the file's size, two reserved words, and where the rows start), then a bitmap as
// decode_dib reads it, 8-bit palettised or 24-bit, its rows bottom-up or top-down.
#pragma once

#include <cstdint>
#include <span>

#include "load/dib.h"

namespace panelhost {

// Throws HostError naming what keeps the file from being read: no "BM" at its start, an
// OS/2 bitmap header, a depth other than 8 or 24 bits, compression, data cut short.
Pixels decode_bmp_file(std::span<const std::uint8_t> file);

}  // namespace panelhost
