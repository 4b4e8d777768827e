// Decoding bitmap resources: orientation, palette lookup, and the bitmaps the host refuses.
#include <gtest/gtest.h>

#include <cstring>

#include "load/dib.h"
#include "base/error.h"

namespace {

using panelhost::Rgba;

// A bitmap resource as a module stores one: the 40-byte information header, the palette
// (blue, green, red, 0 per entry), then the rows as stored, each padded to 4 bytes.
struct DibFields {
    std::int32_t width;
    std::int32_t height;  // negative: top row stored first
    std::uint16_t bits_per_pixel = 8;
    std::uint32_t compression = 0;
    std::vector<Rgba> palette;  // its size is the header's colours-used count
    std::vector<std::vector<std::uint8_t>> stored_rows;
};

std::vector<std::uint8_t> dib(const DibFields& fields) {
    std::vector<std::uint8_t> bytes(40);
    auto put = [&](std::size_t offset, auto value) { std::memcpy(bytes.data() + offset, &value, sizeof value); };
    put(0, std::uint32_t{40});
    put(4, fields.width);
    put(8, fields.height);
    put(12, std::uint16_t{1});
    put(14, fields.bits_per_pixel);
    put(16, fields.compression);
    put(32, static_cast<std::uint32_t>(fields.palette.size()));
    for (const Rgba& c : fields.palette) bytes.insert(bytes.end(), {c.b, c.g, c.r, 0});
    for (auto row : fields.stored_rows) {
        row.resize((row.size() + 3) / 4 * 4);
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

constexpr Rgba black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255};

std::vector<Rgba> row(const panelhost::Pixels& pixels, std::int32_t y) {
    return {pixels.rgba.begin() + y * pixels.width, pixels.rgba.begin() + (y + 1) * pixels.width};
}

TEST(DibDecoding, ReturnsTheTopRowFirstWhicheverWayTheRowsAreStored) {
    const std::vector<std::vector<std::uint8_t>> rows = {{0, 1, 2}, {2, 2, 0}};
    const auto bottom_up = panelhost::decode_dib(dib({.width = 3, .height = 2, .palette = {black, red, green}, .stored_rows = rows}));
    EXPECT_EQ(bottom_up.width, 3);
    EXPECT_EQ(bottom_up.height, 2);
    EXPECT_EQ(row(bottom_up, 0), (std::vector<Rgba>{green, green, black}));
    EXPECT_EQ(row(bottom_up, 1), (std::vector<Rgba>{black, red, green}));

    const auto top_down = panelhost::decode_dib(dib({.width = 3, .height = -2, .palette = {black, red, green}, .stored_rows = rows}));
    EXPECT_EQ(top_down.height, 2);
    EXPECT_EQ(row(top_down, 0), (std::vector<Rgba>{black, red, green}));
}

TEST(DibDecoding, ReadsTheHeaderAsStored) {
    const auto header = panelhost::read_dib_header(dib({.width = 5, .height = 4, .palette = {}, .stored_rows = {}}));
    EXPECT_EQ(header.header_size_bytes, 40u);
    EXPECT_EQ(header.width, 5);
    EXPECT_TRUE(header.bottom_up());
    EXPECT_EQ(header.colors_used, 0u);
    EXPECT_EQ(header.palette_entries, 256u);  // the full palette of the depth
}

TEST(DibDecoding, RefusesBitmapsItDoesNotRead) {
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"24-bit", dib({.width = 1, .height = 1, .bits_per_pixel = 24, .stored_rows = {{0, 0, 0}}}), "only uncompressed 8-bit"},
        {"run-length encoded", dib({.width = 1, .height = 1, .compression = 1, .palette = {black}, .stored_rows = {{0}}}),
         "only uncompressed 8-bit"},
        {"a row short", dib({.width = 2, .height = 2, .palette = {black}, .stored_rows = {{0, 0}}}), "shorter than its palette and rows"},
        {"index past the palette", dib({.width = 2, .height = 1, .palette = {black, red}, .stored_rows = {{1, 2}}}),
         "names palette entry 2 of 2"},
        {"header cut short", std::vector<std::uint8_t>(39), "shorter than its 40-byte header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            panelhost::decode_dib(c.bytes);
            ADD_FAILURE() << "decoded";
        } catch (const panelhost::HostError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

}  // namespace
