/*
 * Decodes an uncompressed bitmap into opaque pixels, top row first. read_dib_header reads the
 * fields and works out the palette's length; decode_dib then checks the depth, the dimensions and
 * that header, palette and rows fit the data, all before it allocates or reads a pixel. Only the
 * palette index of each 8-bit pixel is checked during the decoding itself.
 */
#include "load/dib.h"

#include <cstring>
#include <string>

#include "base/error.h"

namespace panelhost {

namespace {

constexpr std::size_t info_header_bytes = 40;
constexpr std::uint32_t uncompressed = 0;

// Copies the bytes because the offset may not be aligned for Value. There is no bounds check here:
// the caller has made sure of 40 bytes, and the furthest read ends at 36.
template <class Value>
Value read(std::span<const std::uint8_t> bytes, std::size_t offset) {
    Value value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

}  // namespace

DibHeader read_dib_header(std::span<const std::uint8_t> dib) {
    if (dib.size() < info_header_bytes) throw HostError("bitmap shorter than its 40-byte header");
    DibHeader header{
        .header_size_bytes = read<std::uint32_t>(dib, 0),
        .width = read<std::int32_t>(dib, 4),
        .height = read<std::int32_t>(dib, 8),
        .planes = read<std::uint16_t>(dib, 12),
        .bits_per_pixel = read<std::uint16_t>(dib, 14),
        .compression = read<std::uint32_t>(dib, 16),
        .colors_used = read<std::uint32_t>(dib, 32),
    };
    // Headers longer than 40 bytes are accepted; their extra fields are skipped, since the palette
    // is looked for after the announced size.
    if (header.header_size_bytes < info_header_bytes || header.header_size_bytes > dib.size()) {
        throw HostError("bitmap header of " + std::to_string(header.header_size_bytes) + " bytes");
    }
    const bool palettised = header.bits_per_pixel <= 8;
    // With colors_used 0, 8 bits give 256 entries, 4 bits give 16 and 24 bits give none. A stored
    // count is taken as it stands, and decode_dib limits it.
    header.palette_entries =
        header.colors_used != 0 ? header.colors_used : palettised ? 1u << header.bits_per_pixel : 0;
    return header;
}

Pixels decode_dib(std::span<const std::uint8_t> dib, const DibReading& reading) {
    const DibHeader header = read_dib_header(dib);
    const bool true_colour = reading.true_colour && header.bits_per_pixel == 24;
    if ((header.bits_per_pixel != 8 && !true_colour) || header.compression != uncompressed) {
        throw HostError(std::to_string(header.bits_per_pixel) + "-bit bitmap with compression " +
                        std::to_string(header.compression) + ": only uncompressed 8-bit" +
                        (reading.true_colour ? " and 24-bit" : "") + " bitmaps are read");
    }
    // Widened before the sign is changed, because the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    const std::int64_t height = header.height < 0 ? -std::int64_t{header.height} : header.height;
    // The limit of 256 entries also keeps the palette loop inside the colours array.
    if (header.width <= 0 || height == 0 || header.palette_entries > 256) {
        throw HostError("bitmap of " + std::to_string(header.width) + " x " + std::to_string(height) +
                        " pixels with " + std::to_string(header.palette_entries) + " palette entries");
    }
    const std::size_t palette_offset = header.header_size_bytes;
    const std::size_t palette_end = palette_offset + 4 * std::size_t{header.palette_entries};
    const std::size_t rows_offset = reading.rows_offset.value_or(palette_end);
    // A gap between the palette and the rows is allowed, an overlap is not.
    if (rows_offset < palette_end) {
        throw HostError("bitmap rows said to start inside its header and palette");
    }
    const std::uint64_t pixel_bytes = true_colour ? 3 : 1;
    // Rows are padded to a multiple of 4 bytes: a width of 5 takes 8 bytes at 8 bits, and 15
    // rounded up to 16 at 24 bits.
    const std::uint64_t row_bytes = (std::uint64_t(header.width) * pixel_bytes + 3) / 4 * 4;
    // The first test keeps the subtraction from wrapping, and dividing by the row size avoids a
    // product of height and row size that could overflow.
    if (dib.size() < rows_offset || (dib.size() - rows_offset) / row_bytes < std::uint64_t(height)) {
        throw HostError("bitmap data shorter than its palette and rows");
    }

    // The palette as the pixels' colours, read once rather than at every pixel.
    Rgba colours[256];
    for (std::uint32_t i = 0; i < header.palette_entries; ++i) {
        const std::uint8_t* quad = dib.data() + palette_offset + 4 * i;  // blue, green, red, 0
        colours[i] = {quad[2], quad[1], quad[0], 255};
    }
    Pixels pixels{.width = header.width, .height = static_cast<std::int32_t>(height)};
    pixels.rgba.resize(std::size_t(header.width) * pixels.height);
    Rgba* to = pixels.rgba.data();
    for (std::int32_t y = 0; y < pixels.height; ++y) {
        // In a bottom-up bitmap of 3 rows, y 0 reads stored row 2 and y 2 reads stored row 0.
        const std::int32_t stored_row = header.bottom_up() ? pixels.height - 1 - y : y;
        const std::uint8_t* row = dib.data() + rows_offset + stored_row * row_bytes;
        if (true_colour) {
            for (std::int32_t x = 0; x < header.width; ++x, row += 3) *to++ = {row[2], row[1], row[0], 255};
            continue;
        }
        for (std::int32_t x = 0; x < header.width; ++x) {
            const std::uint8_t index = row[x];
            // A short palette leaves the rest of colours unset, so with 16 entries an index of 16
            // has to be refused, not looked up.
            if (index >= header.palette_entries) {
                throw HostError("bitmap pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") names palette entry " + std::to_string(index) + " of " +
                                std::to_string(header.palette_entries));
            }
            *to++ = colours[index];
        }
    }
    return pixels;
}

}  // namespace panelhost
