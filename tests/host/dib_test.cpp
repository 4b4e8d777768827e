// Decoding bitmap resources and a panel's .bmp files: orientation, palette lookup, 24-bit
// rows, and the bitmaps the host refuses.
#include <gtest/gtest.h>

#include <cstring>

#include "base/error.h"
#include "bitmap_bytes.h"
#include "load/bmp_file.h"
#include "load/dib.h"

namespace {

using panelhost::Rgba;

using gaugetest::bmp_file;
using gaugetest::dib;

constexpr Rgba black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255};

// y counts from the top, as decoded pixels start with the top row, and must be below the height.
// In pixels 3 wide, row 1 is entries 3 to 5.
std::vector<Rgba> row(const panelhost::Pixels& pixels, std::int32_t y) {
    return {pixels.rgba.begin() + y * pixels.width, pixels.rgba.begin() + (y + 1) * pixels.width};
}

TEST(DibDecoding, ReturnsTheTopRowFirstWhicheverWayTheRowsAreStored) {
    // Palette indexes, in the order of storage. A positive height means that the last stored row
    // is the top one, so {2, 2, 0} comes out first as green, green, black.
    const std::vector<std::vector<std::uint8_t>> rows = {{0, 1, 2}, {2, 2, 0}};
    const auto bottom_up = panelhost::decode_dib(dib({.width = 3, .height = 2, .palette = {black, red, green}, .stored_rows = rows}));
    EXPECT_EQ(bottom_up.width, 3);
    EXPECT_EQ(bottom_up.height, 2);
    EXPECT_EQ(row(bottom_up, 0), (std::vector<Rgba>{green, green, black}));
    EXPECT_EQ(row(bottom_up, 1), (std::vector<Rgba>{black, red, green}));

    // The negative height marks the same rows as stored top first; the decoded height is positive
    // again.
    const auto top_down = panelhost::decode_dib(dib({.width = 3, .height = -2, .palette = {black, red, green}, .stored_rows = rows}));
    EXPECT_EQ(top_down.height, 2);
    EXPECT_EQ(row(top_down, 0), (std::vector<Rgba>{black, red, green}));
}

TEST(DibDecoding, ReadsTheHeaderAsStored) {
    // With no palette given the stored count of colours is 0, which stands for all 2 to the power
    // of 8 = 256 entries of an 8-bit bitmap. Reading the header needs no rows.
    const auto header = panelhost::read_dib_header(dib({.width = 5, .height = 4, .palette = {}, .stored_rows = {}}));
    EXPECT_EQ(header.header_size_bytes, 40u);
    EXPECT_EQ(header.width, 5);
    EXPECT_TRUE(header.bottom_up());
    EXPECT_EQ(header.colors_used, 0u);
    EXPECT_EQ(header.palette_entries, 256u);  // the full palette of the depth
}

TEST(DibDecoding, RefusesBitmapsItDoesNotRead) {
    // 24-bit pixels are refused here although decode_bmp_file reads them. In the palette case
    // indexes 1 and 2 meet a palette of two entries, so 1 is the last good one and 2 is refused.
    // The last case has 39 bytes, one less than the header needs.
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
            // Reached only when nothing was thrown; without it a bitmap that was decoded after all
            // would pass its case.
            ADD_FAILURE() << "decoded";
        } catch (const panelhost::HostError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

TEST(BmpFile, DecodesPalettisedAndTrueColourFilesWhicheverWayTheRowsAreStored) {
    // Two rows as stored, first to last; 24-bit ones are blue, green, red per pixel, their
    // 6 and 9 bytes padded to 8 and 12.
    const std::vector<std::vector<std::uint8_t>> indexes = {{0, 1, 2}, {2, 2, 0}};
    // The bytes 0, 0, 255 are red because blue comes first. The first row is black, red, green and
    // the second green, green, near_black.
    const std::vector<std::vector<std::uint8_t>> colours = {{0, 0, 0, 0, 0, 255, 0, 255, 0}, {0, 255, 0, 0, 255, 0, 1, 2, 3}};
    // Comes from the stored bytes 1, 2, 3. Its three channels all differ, so any exchange of
    // channels would show.
    const Rgba near_black{3, 2, 1, 255};
    const struct {
        const char* what;
        gaugetest::DibFields fields;
        std::vector<Rgba> top_row, bottom_row;
    } cases[] = {
        {"8-bit bottom-up", {.width = 3, .height = 2, .palette = {black, red, green}, .stored_rows = indexes},
         {green, green, black}, {black, red, green}},
        {"8-bit top-down", {.width = 3, .height = -2, .palette = {black, red, green}, .stored_rows = indexes},
         {black, red, green}, {green, green, black}},
        {"24-bit bottom-up", {.width = 3, .height = 2, .bits_per_pixel = 24, .stored_rows = colours},
         {green, green, near_black}, {black, red, green}},
        {"24-bit top-down", {.width = 3, .height = -2, .bits_per_pixel = 24, .stored_rows = colours},
         {black, red, green}, {green, green, near_black}},
        {"24-bit, a row of 6 bytes padded to 8", {.width = 2, .height = 1, .bits_per_pixel = 24,
                                                   .stored_rows = {{0, 0, 255, 0, 255, 0}}},
         {red, green}, {red, green}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const panelhost::Pixels pixels = panelhost::decode_bmp_file(bmp_file(c.fields));
        ASSERT_EQ(pixels.width, c.fields.width);
        ASSERT_EQ(pixels.height, std::abs(c.fields.height));
        EXPECT_EQ(row(pixels, 0), c.top_row);
        EXPECT_EQ(row(pixels, pixels.height - 1), c.bottom_row);
    }
}

TEST(BmpFile, ReadsTheRowsWhereTheFileHeaderSaysTheyStart) {
    // Four bytes of red between the palette and the rows, which start after them.
    std::vector<std::uint8_t> file = bmp_file({.width = 1, .height = 1, .palette = {black, green}, .stored_rows = {{1}}});
    // One 8-bit pixel is padded to a row of 4 bytes, so the rows are the last 4 bytes of the file.
    const std::size_t rows_at = file.size() - 4;
    file.insert(file.begin() + static_cast<std::ptrdiff_t>(rows_at), {0, 0, 255, 0});
    const std::uint32_t moved = static_cast<std::uint32_t>(rows_at + 4);
    // The file header keeps the pixels' offset at byte 10. A decoder that started right behind the
    // palette instead would read index 0 from the inserted bytes and return black, not green.
    std::memcpy(file.data() + 10, &moved, sizeof moved);
    EXPECT_EQ(row(panelhost::decode_bmp_file(file), 0), (std::vector<Rgba>{green}));
}

TEST(BmpFile, RefusesFormsItDoesNotReadSayingWhy) {
    // Four bytes are enough for one pixel of every depth tried below, up to 32 bits, so a refusal
    // cannot be owed to missing pixel data.
    const auto one_pixel = [](std::uint16_t bits, std::uint32_t compression = 0) {
        return bmp_file({.width = 1, .height = 1, .bits_per_pixel = bits, .compression = compression,
                         .stored_rows = {{0, 0, 0, 0}}});
    };
    std::vector<std::uint8_t> rows_inside = one_pixel(24);
    // A 24-bit bitmap needs no palette, so its rows can start no earlier than 14 + 40 = 54. Byte
    // 10 is the lowest byte of the offset.
    rows_inside[10] = 20;  // the rows said to start inside the information header
    std::vector<std::uint8_t> not_bmp = one_pixel(24);
    not_bmp[0] = 'P';
    // In the case of a row short, two rows of 2 pixels need 8 bytes each with padding, and only
    // one row is given. The last case begins with the right two letters but has 6 bytes, less than
    // the 14 of a file header.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"no BM", not_bmp, "not a BMP file"},
        {"1-bit", one_pixel(1), "1-bit bitmap with compression 0: only uncompressed 8-bit and 24-bit"},
        {"4-bit", one_pixel(4), "4-bit bitmap"},
        {"16-bit", one_pixel(16), "16-bit bitmap"},
        {"32-bit", one_pixel(32), "32-bit bitmap"},
        {"run-length encoded", one_pixel(8, 1), "8-bit bitmap with compression 1"},
        {"bit fields", one_pixel(24, 3), "24-bit bitmap with compression 3"},
        {"an OS/2 header", bmp_file({.width = 1, .height = 1, .bits_per_pixel = 24, .stored_rows = {{0, 0, 0}},
                                      .header_bytes = 12}),
         "an OS/2 bitmap header of 12 bytes"},
        {"rows inside the headers", rows_inside, "inside its header and palette"},
        {"a row short", bmp_file({.width = 2, .height = 2, .bits_per_pixel = 24, .stored_rows = {{0, 0, 0, 0, 0, 0}}}),
         "shorter than its palette and rows"},
        {"the file header alone", std::vector<std::uint8_t>{'B', 'M', 0, 0, 0, 0}, "shorter than its headers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            panelhost::decode_bmp_file(c.bytes);
            ADD_FAILURE() << "decoded";
        } catch (const panelhost::HostError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

}  // namespace
