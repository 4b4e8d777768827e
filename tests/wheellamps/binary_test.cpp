// What the built wheellamps.gau holds as a file: exports, imports, sections, the version
// resource and the bitmaps, down to the pixel facts the gauge depends on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "arguments.h"
#include "load/dib.h"
#include "host_records.h"
#include "pe/pe_file.h"
#include "pixels.h"
#include "version_info.h"

namespace {

using gaugetest::first_pixel_failing;
using gaugetest::first_pixel_not;
using panelhost::PeFile;
using gaugetest::Rect;
using gaugetest::rgb;
using panelhost::Pixels;
using panelhost::Rgba;

constexpr std::uint16_t us_english = 0x0409;

const PeFile& module_file() {
    // Read on the first call and kept, so the tests share one parsed file and the path argument is
    // not asked for during static initialisation.
    static const PeFile file = PeFile::read(gaugetest::argument(0, "wheellamps.gau"));
    return file;
}

const panelhost::Resource& resource(std::uint32_t type, std::uint32_t id) {
    // Static because the function returns a reference into this list, which must outlive the call.
    static const std::vector<panelhost::Resource> resources = module_file().resources();
    auto found = std::find_if(resources.begin(), resources.end(), [&](const auto& r) { return r.type == type && r.id == id; });
    // Throwing fails the calling test with a message instead of handing back a reference to
    // nothing. The ID is printed in decimal: 0x2000 appears as 8192.
    if (found == resources.end()) throw std::runtime_error("no resource " + std::to_string(id) + " of type " + std::to_string(type));
    return *found;
}

Pixels bitmap(std::uint32_t id) { return panelhost::decode_dib(resource(panelhost::rt_bitmap, id).data); }

// Every bitmap of the module, by resource ID: the background, then each lamp's three images
// (green bar, nothing, stripes) three IDs apart.
const std::map<std::uint32_t, PIXPOINT> bitmap_sizes = {
    {0x1000, {67, 68}},
    {0x2000, {30, 30}}, {0x2003, {2, 2}}, {0x2006, {30, 30}},
    {0x3000, {30, 30}}, {0x3003, {2, 2}}, {0x3006, {30, 30}},
    {0x4000, {30, 30}}, {0x4003, {2, 2}}, {0x4006, {30, 30}},
};

TEST(WheellampsBinary, IsA32BitDllNamedAfterItsFile) {
    EXPECT_TRUE(module_file().is_dll());
    EXPECT_EQ(module_file().machine(), 0x14c);  // i386
    EXPECT_EQ(module_file().export_directory_name(), "wheellamps.gau");
}

TEST(WheellampsBinary, ExportsExactlyTheTwoRecordsAsWritableData) {
    auto exports = module_file().exports();
    // Sorted by name so that the checks by index below do not depend on the order of the export
    // table.
    std::sort(exports.begin(), exports.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    // ASSERT, since the next lines index both entries.
    ASSERT_EQ(exports.size(), 2u);
    EXPECT_EQ(exports[0].name, "ImportTable");
    EXPECT_EQ(exports[1].name, "Linkage");
    for (const auto& exported : exports) {
        SCOPED_TRACE(exported.name);
        // An export is judged by the section its address falls in: both records must lie in
        // initialized data that can be written to, not in code.
        const panelhost::Section* section = module_file().section_at(exported.rva);
        ASSERT_NE(section, nullptr);
        EXPECT_FALSE(section->code()) << exported.name << " lies in " << section->name;
        EXPECT_TRUE(section->initialized_data()) << section->name;
        EXPECT_TRUE(section->writable()) << section->name;
    }
}

TEST(WheellampsBinary, ImportTableHoldsNoServicesPointerAsBuilt) {
    // Kept in a variable because the iterator found below points into it.
    const auto exports = module_file().exports();
    auto import_table = std::find_if(exports.begin(), exports.end(), [](const auto& e) { return e.name == "ImportTable"; });
    ASSERT_NE(import_table, exports.end());
    // The bytes come from the file and not from a loaded module, so they show the table before any
    // host could have filled it in.
    const auto bytes = module_file().bytes_at(import_table->rva, sizeof(GAUGESIMPORT));
    GAUGESIMPORT as_built;
    std::memcpy(&as_built, bytes.data(), sizeof as_built);
    EXPECT_EQ(as_built.services.table_id, 0x0Fu);
    EXPECT_EQ(as_built.services.table, nullptr);
    // An entry with a zero ID and a null table closes the list.
    EXPECT_EQ(as_built.end.table_id, 0u);
    EXPECT_EQ(as_built.end.table, nullptr);
}

TEST(WheellampsBinary, ImportsNothing) {
    EXPECT_FALSE(module_file().has_import_directory());
    EXPECT_TRUE(module_file().imported_libraries().empty());
}

TEST(WheellampsBinary, CarriesOnlyItsVersionAndItsBitmapsInUsEnglish) {
    // IDs are gathered in a set and compared as a whole at the end, so a missing bitmap fails the
    // test as surely as a surplus one.
    std::set<std::uint32_t> bitmap_ids;
    std::size_t versions = 0;
    for (const auto& r : module_file().resources()) {
        SCOPED_TRACE(testing::Message() << "resource " << r.id << " of type " << r.type);
        // Resources can be named by number or by string; the lookups in these tests go by number
        // only.
        EXPECT_TRUE(r.type_name.empty() && r.name.empty()) << "a resource named by a string";
        EXPECT_EQ(r.language, us_english);
        if (r.type == panelhost::rt_bitmap) {
            bitmap_ids.insert(r.id);
        } else {
            EXPECT_EQ(r.type, panelhost::rt_version);
            EXPECT_EQ(r.id, 1u);
            ++versions;
        }
    }
    EXPECT_EQ(versions, 1u);
    std::set<std::uint32_t> listed;
    for (const auto& [id, size] : bitmap_sizes) listed.insert(id);
    EXPECT_EQ(bitmap_ids, listed);  // so nothing at the two IDs after each icon image
}

TEST(WheellampsBinary, VersionResourceNamesTheProductAndNothingElse) {
    const auto info = gaugetest::parse_version_info(resource(panelhost::rt_version, 1).data);
    // The fixed signature that opens the binary part of a Windows version resource.
    EXPECT_EQ(info.signature, 0xFEEF04BDu);
    EXPECT_EQ(info.file_version, (std::array<std::uint16_t, 4>{1, 0, 0, 0}));
    EXPECT_EQ(info.product_version, (std::array<std::uint16_t, 4>{1, 0, 0, 0}));
    ASSERT_EQ(info.string_tables.size(), 1u);
    std::string key = info.string_tables[0].key;
    // The key is hexadecimal text, in which the case of the letters carries no meaning, so it is
    // compared in upper case. It joins the language 0409 and the code page 04B0, which is 1200,
    // Unicode.
    std::transform(key.begin(), key.end(), key.begin(), ::toupper);
    EXPECT_EQ(key, "040904B0");
    const auto& strings = info.string_tables[0].strings;
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0].first, "CompanyName");
    // The company's name must be there, but the test leaves its wording open.
    EXPECT_FALSE(strings[0].second.empty());
    EXPECT_EQ(strings[1], (std::pair<std::string, std::string>{"ProductName", "wheellamps"}));
    // The same pair as a number, with the language in the low word and the code page in the high
    // word: 0x04B00409. It has to agree with the string table's key, by which readers look the
    // strings up.
    EXPECT_EQ(info.translations, (std::vector<std::uint32_t>{0x0409 | (1200u << 16)}));
}

TEST(WheellampsBinary, EveryBitmapIsAn8BitBottomUpDibWithAFullPalette) {
    for (const auto& [id, size] : bitmap_sizes) {
        SCOPED_TRACE(testing::Message() << "bitmap " << std::hex << id);
        const auto header = panelhost::read_dib_header(resource(panelhost::rt_bitmap, id).data);
        // A 40-byte header is a plain BITMAPINFOHEADER, and compression 0 means uncompressed
        // pixels.
        EXPECT_EQ(header.header_size_bytes, 40u);
        EXPECT_EQ(header.bits_per_pixel, 8);
        EXPECT_EQ(header.compression, 0u);
        EXPECT_TRUE(header.bottom_up());
        EXPECT_EQ(header.palette_entries, 256u);
        EXPECT_EQ(header.width, size.x);
        EXPECT_EQ(header.height, size.y);
        // The checks above read the header only; decoding the bitmap shows that its palette and
        // pixels can be read as well.
        EXPECT_NO_THROW(bitmap(id));
    }
}

TEST(WheellampsBinary, TheThreeLampsImagesAreTheSameBytes) {
    // The offsets of a lamp's three images from its first ID; dividing by 3 gives the image number
    // 0, 1 or 2 for the trace.
    for (const std::uint32_t image : {0, 3, 6}) {
        SCOPED_TRACE(testing::Message() << "image " << image / 3);
        const auto& top = resource(panelhost::rt_bitmap, 0x2000 + image).data;
        // Whole resources are compared, headers and palettes included. This is what lets the pixel
        // tests below look at the 0x2000 images alone and still speak for all three lamps.
        EXPECT_EQ(resource(panelhost::rt_bitmap, 0x3000 + image).data, top);
        EXPECT_EQ(resource(panelhost::rt_bitmap, 0x4000 + image).data, top);
    }
}

constexpr Rgba black = rgb(0, 0, 0);

TEST(WheellampsBinary, BackgroundHasDarkGreyWindowsAndBlackOutsideTheHousings) {
    const Pixels background = bitmap(0x1000);
    // Rectangles include their right and bottom edges, so each window is 24 by 11 pixels, the size
    // of the bars in the lamp images: 22 to 45 is 24 columns and 5 to 15 is 11 rows.
    const struct {
        const char* lamp;
        Rect window;
    } windows[] = {
        {"top", {22, 5, 45, 15}},
        {"lower left", {5, 38, 28, 48}},
        {"lower right", {38, 38, 61, 48}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.lamp);
        EXPECT_EQ(first_pixel_not(background, w.window, rgb(64, 64, 64)), "");
    }
    // The two areas meet without a gap, the housing ending at row 33 and the plate starting at row
    // 34. Pixels outside both must be black; inside them, only the windows are checked.
    const Rect top_housing{17, 1, 49, 33}, lower_plate{1, 34, 65, 66};
    EXPECT_EQ(first_pixel_failing(
                  background, [&](int x, int y) { return !top_housing.contains(x, y) && !lower_plate.contains(x, y); },
                  [](const Rgba& c) { return c == black; }),
              "");
}

// The rest of a lamp image around its bar is black.
std::string first_pixel_outside_not_black(const Pixels& image, Rect bar) {
    // The first function picks the pixels to look at and the second says what each must satisfy;
    // an empty result means that none failed.
    return first_pixel_failing(image, [&](int x, int y) { return !bar.contains(x, y); }, [](const Rgba& c) { return c == black; });
}

TEST(WheellampsBinary, GreenBarIsBrightGreenInADarkGreenBorder) {
    const Pixels green = bitmap(0x2000);
    // `inside` is the bar less one pixel on each side, which leaves a border one pixel wide for
    // the second check.
    const Rect bar{3, 16, 26, 26}, inside{4, 17, 25, 25};
    EXPECT_EQ(first_pixel_not(green, inside, rgb(66, 255, 66)), "");
    EXPECT_EQ(first_pixel_failing(
                  green, [&](int x, int y) { return bar.contains(x, y) && !inside.contains(x, y); },
                  [](const Rgba& c) { return c == rgb(41, 156, 41); }),
              "");
    EXPECT_EQ(first_pixel_outside_not_black(green, bar), "");
}

TEST(WheellampsBinary, StripedBarRisesToTheRightInTwoPixelStripes) {
    const Pixels stripes = bitmap(0x2006);
    const Rect bar{3, 3, 26, 13};
    const Rgba red = rgb(255, 0, 0), dark = rgb(24, 24, 24);
    // This comes first because the stripe check below only tells red from not red and would take
    // any other colour for dark.
    EXPECT_EQ(first_pixel_failing(
                  stripes, [&](int x, int y) { return bar.contains(x, y); }, [&](const Rgba& c) { return c == red || c == dark; }),
              "");
    // Two red, two dark along x + y: each row is the row above shifted one pixel left.
    int fitting_phases = 0;
    // The test does not fix where the stripes start, so it tries all four shifts of the pattern.
    // With phase 0, row 3 begins at x + y = 6, and 6 % 4 = 2 is dark; x = 5 gives 8 % 4 = 0, red.
    for (int phase = 0; phase < 4; ++phase) {
        bool fits = true;
        for (int y = bar.top; y <= bar.bottom && fits; ++y) {
            for (int x = bar.left; x <= bar.right && fits; ++x) {
                fits = (stripes.at(x, y) == red) == ((x + y + phase) % 4 < 2);
            }
        }
        fitting_phases += fits ? 1 : 0;
    }
    // The four phases give different patterns over the bar, so at most one can fit; a bar of one
    // colour, or with stripes of another width or slant, fits none.
    EXPECT_EQ(fitting_phases, 1);
    EXPECT_EQ(first_pixel_outside_not_black(stripes, bar), "");
}

TEST(WheellampsBinary, TheEmptyImageIsTwoByTwoBlack) {
    // With both edges included, this rectangle covers all four pixels.
    EXPECT_EQ(first_pixel_not(bitmap(0x2003), {0, 0, 1, 1}, black), "");
}

}  // namespace
