/*
 * Lays out a bitmap in memory by writing header fields at fixed offsets and appending palette and
 * rows; the file form prefixes a second header to those same bytes.
 */
#include "bitmap_bytes.h"

#include <cstring>

namespace gaugetest {

namespace {

// Overwrites bytes already there and never grows the vector, so offset plus the value's size must
// lie within it.
template <class Value>
void put(std::vector<std::uint8_t>& bytes, std::size_t offset, Value value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

}  // namespace

std::vector<std::uint8_t> dib(const DibFields& fields) {
    std::vector<std::uint8_t> bytes(40);
    put(bytes, 0, fields.header_bytes);
    put(bytes, 4, fields.width);
    put(bytes, 8, fields.height);
    put(bytes, 12, std::uint16_t{1});
    put(bytes, 14, fields.bits_per_pixel);
    put(bytes, 16, fields.compression);
    put(bytes, 32, static_cast<std::uint32_t>(fields.palette.size()));
    for (const panelhost::Rgba& c : fields.palette) bytes.insert(bytes.end(), {c.b, c.g, c.r, 0});
    for (auto row : fields.stored_rows) {
        // Rounds the row up to a multiple of 4 bytes with zeros: 5 bytes become 8, while 8 stay 8.
        row.resize((row.size() + 3) / 4 * 4);
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

std::vector<std::uint8_t> bmp_file(const DibFields& fields) {
    constexpr std::size_t file_header_bytes = 14;
    std::vector<std::uint8_t> bytes = dib(fields);
    bytes.insert(bytes.begin(), file_header_bytes, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    put(bytes, 10, static_cast<std::uint32_t>(file_header_bytes + 40 + 4 * fields.palette.size()));
    return bytes;
}

}  // namespace gaugetest
