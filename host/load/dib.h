// Device-independent bitmaps as bitmap resources hold them: the information header, the
// palette and the rows, with no file header in front. The host decodes 8-bit palettised
// bitmaps, the kind every gauge module carries, and for a panel's background 24-bit ones too.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "load/picture_memory.h"

namespace panelhost {

struct Rgba {
    std::uint8_t r, g, b, a;

    bool operator==(const Rgba&) const = default;
};

// Pixels top row first, left to right.
struct Pixels {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Rgba, PictureAllocator<Rgba>> rgba;

    const Rgba& at(std::int32_t x, std::int32_t y) const { return rgba[y * width + x]; }
};

// The information header's fields as stored.
struct DibHeader {
    std::uint32_t header_size_bytes;
    std::int32_t width;
    std::int32_t height;  // positive: rows stored bottom-up
    std::uint16_t planes;
    std::uint16_t bits_per_pixel;
    std::uint32_t compression;  // 0: uncompressed (BI_RGB)
    std::uint32_t colors_used;  // 0: the full palette for the depth
    std::uint32_t palette_entries;

    bool bottom_up() const { return height > 0; }
};

// Throws HostError for data too short for the header it announces.
DibHeader read_dib_header(std::span<const std::uint8_t> dib);

// What a decoding takes beside a module's bitmaps.
struct DibReading {
    bool true_colour = false;  // 24-bit bitmaps too, beside 8-bit palettised ones
    // Where the rows start in the data, as a .bmp file's header says; none: right after the
    // palette, as in a bitmap resource.
    std::optional<std::size_t> rows_offset;
};

// Throws HostError for anything but an uncompressed 8-bit palettised bitmap (or 24-bit one,
// as `reading` says), or for data shorter than its palette and rows. Every pixel decodes
// opaque (alpha 255).
Pixels decode_dib(std::span<const std::uint8_t> dib, const DibReading& reading = {});

}  // namespace panelhost
