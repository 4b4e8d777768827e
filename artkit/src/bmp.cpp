/*
 * Turns a canvas into the bytes of an 8-bit palette bitmap and saves them. The distinct colours
 * are gathered and sorted first, because the headers, the colour table and the pixel rows that
 * follow all rest on that one list. The bytes are appended strictly in file order to a single
 * vector, so the sequence of writer calls is the file layout. Each pixel's index comes from a
 * binary search in the same sorted list.
 */
#include "artkit/bmp.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace artkit {
namespace {

constexpr std::uint32_t file_header_bytes = 14;
constexpr std::uint32_t info_header_bytes = 40;
constexpr std::uint32_t palette_bytes = palette_entries * 4;
// 14 + 40 + 1024 = 1078. The full colour table is counted even for a picture of two colours.
constexpr std::uint32_t pixels_offset = file_header_bytes + info_header_bytes + palette_bytes;
constexpr std::uint16_t bits_per_pixel = 8;
constexpr std::uint32_t uncompressed = 0;  // BI_RGB

// Splits wider values into bytes by arithmetic, lowest byte first, so the output does not depend
// on the host's byte order. It keeps a reference, so the vector must outlive it.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u16(std::uint16_t v) { u8(v & 0xff), u8(v >> 8); }
    void u32(std::uint32_t v) { u16(v & 0xffff), u16(v >> 16); }

private:
    std::vector<std::uint8_t>& bytes_;
};

std::vector<Rgb> palette_of(const Canvas& canvas) {
    std::vector<Rgb> colours;
    for (int y = 0; y < canvas.height_px(); ++y)
        for (int x = 0; x < canvas.width_px(); ++x) colours.push_back(canvas.at(x, y));
    // Sorting brings equal colours together, which unique() needs, and gives the order that
    // lower_bound() relies on in encode_bmp().
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    if (colours.size() > palette_entries)
        throw std::runtime_error("the picture has " + std::to_string(colours.size()) +
                                 " colours; an 8-bit bitmap holds at most 256");
    return colours;
}

}  // namespace

std::vector<std::uint8_t> encode_bmp(const Canvas& canvas) {
    const std::vector<Rgb> palette = palette_of(canvas);
    const std::uint32_t width = canvas.width_px();
    const std::uint32_t height = canvas.height_px();
    // Rounds a row up to a multiple of four: width 5 gives 8 / 4 * 4 = 8, and width 8 gives 11 / 4
    // * 4 = 8.
    const std::uint32_t stride = (width + 3) / 4 * 4;
    const std::uint32_t image_bytes = stride * height;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_offset + image_bytes);
    Writer out(bytes);
    // BITMAPFILEHEADER
    out.u8('B'), out.u8('M');
    out.u32(pixels_offset + image_bytes);
    out.u32(0);  // reserved
    out.u32(pixels_offset);
    // BITMAPINFOHEADER; a positive height stores the rows bottom-up.
    out.u32(info_header_bytes);
    out.u32(width);
    out.u32(height);
    out.u16(1);  // planes
    out.u16(bits_per_pixel);
    out.u32(uncompressed);
    out.u32(image_bytes);
    out.u32(0), out.u32(0);  // no physical resolution
    out.u32(palette_entries);  // colours in the table
    out.u32(0);                // all of them needed
    // The palette, as blue, green, red, zero.
    for (int i = 0; i < palette_entries; ++i) {
        const Rgb c = i < static_cast<int>(palette.size()) ? palette[i] : black;
        out.u8(c.b), out.u8(c.g), out.u8(c.r), out.u8(0);
    }
    for (int y = canvas.height_px() - 1; y >= 0; --y) {
        for (int x = 0; x < canvas.width_px(); ++x) {
            // The palette was built from this same canvas, so the search ends on an exact match,
            // and the 256-colour limit keeps the index within a byte.
            const auto index = std::lower_bound(palette.begin(), palette.end(), canvas.at(x, y));
            out.u8(static_cast<std::uint8_t>(index - palette.begin()));
        }
        for (std::uint32_t pad = width; pad < stride; ++pad) out.u8(0);
    }
    return bytes;
}

void write_bmp(const std::string& path, const Canvas& canvas) {
    // Encoding comes before opening, so a picture with too many colours throws while an existing
    // file is still untouched.
    const std::vector<std::uint8_t> bytes = encode_bmp(canvas);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // A failed open, write or closing flush leaves the stream in a failed state, so one test after
    // close() covers all three.
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace artkit
