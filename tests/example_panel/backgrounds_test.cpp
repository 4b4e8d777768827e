// The example panel's window backgrounds as the build writes them beside its panel.cfg:
// whole .bmp files (file header, 8-bit palettised pixels, rows bottom-up) of their window's
// pixel size, see-through (pure black) only in their cut-round corners, and lettered beside
// the gauges but never beneath one, where gaugehost places the gauges of panel.cfg.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "arguments.h"
#include "child_process.h"
#include "file_contents.h"
#include "load/dib.h"
#include "pixels.h"
#include "report_json.h"

namespace {

using gaugetest::first_pixel_failing;
using gaugetest::Rect;
using panelhost::Pixels;
using panelhost::Rgba;

// The program's arguments go by position: this folder is 0, and window_as_drawn takes
// gaugehost.exe as 1 and the modules' folder as 2.
std::filesystem::path panel_folder() { return gaugetest::argument(0, "the example panel's folder"); }

// The text only names a failing check; it is not compared with the pixels. Both edges of the box
// count as inside it, so {40, 9, 120, 20} covers 81 by 12 pixels.
struct Label {
    const char* text;
    Rect box;  // where it stands, with a little room around it
};

struct Background {
    const char* window;
    const char* file;
    std::int32_t width_px;
    std::int32_t height_px;
    std::int32_t corner_px;  // each see-through corner lies within a square this wide
    std::vector<Label> labels;
};

// Boxes are in pixels from the top left corner, y downwards, as decoded pixels are addressed. Each
// must lie within width_px by height_px, since the lettering test reads every pixel of a box
// without checking the bounds.
const Background backgrounds[] = {
    {.window = "Window00",
     .file = "main_panel.bmp",
     .width_px = 640,
     .height_px = 480,
     .corner_px = 12,
     .labels = {{"AIRSPEED under the dial", {100, 316, 220, 338}},
                {"POWER PROP COND under the levers", {370, 172, 480, 184}},
                {"ENGINE under the starter", {335, 270, 385, 282}},
                {"SEL under the selector", {422, 232, 448, 244}},
                {"UP beside the gear handle", {558, 100, 575, 112}},
                {"DOWN beside the gear handle", {558, 164, 592, 176}},
                {"GEAR under the gear handle", {520, 178, 586, 196}}}},
    {.window = "Window01",
     .file = "gear_panel.bmp",
     .width_px = 160,
     .height_px = 120,
     .corner_px = 8,
     .labels = {{"LANDING GEAR on top", {40, 9, 120, 20}},
                {"UP beside the gear handle", {125, 26, 142, 38}},
                {"DN beside the gear handle", {125, 90, 142, 102}}}},
};

bool black(const Rgba& c) { return c.r == 0 && c.g == 0 && c.b == 0; }
// The darkest channel decides, so white and light greys count as lettering while a bright colour
// such as 255, 255, 0 does not.
bool lettering(const Rgba& c) { return std::min({c.r, c.g, c.b}) >= 200; }

template <class Value>
Value field(std::span<const std::uint8_t> bytes, std::size_t offset) {
    Value value;
    // Copying the bytes allows offsets that are not aligned for Value, such as the 32-bit size at
    // offset 2. The caller must see to it that offset plus the size of Value stays within the
    // bytes.
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

constexpr std::size_t file_header_bytes = 14;

struct BitmapFile {
    std::vector<std::uint8_t> bytes;
    panelhost::DibHeader header;
    Pixels pixels;
};

// The background's file, read and decoded once.
const BitmapFile& bitmap(const Background& background) {
    // Adding an entry to a std::map leaves the others where they are, so references handed out
    // earlier stay valid when the next file is read.
    static std::map<std::string, BitmapFile> read;
    if (!read.contains(background.file)) {
        const std::vector<std::uint8_t> bytes = gaugetest::file_bytes(panel_folder() / background.file);
        // A file of 14 bytes or fewer has nothing after its file header, and subspan may not start
        // past the end, so this check must come first.
        if (bytes.size() <= file_header_bytes) throw std::runtime_error(std::string(background.file) + ": no bitmap file");
        const std::span<const std::uint8_t> dib = std::span(bytes).subspan(file_header_bytes);
        const panelhost::DibHeader header = panelhost::read_dib_header(dib);
        Pixels pixels = panelhost::decode_dib(dib);
        read.emplace(background.file, BitmapFile{std::move(bytes), header, std::move(pixels)});
    }
    return read.at(background.file);
}

TEST(ExamplePanelBackgrounds, AreWholeBmpFilesOfTheirWindowsSizeIn8BitPixelsBottomUp) {
    for (const Background& background : backgrounds) {
        SCOPED_TRACE(background.file);
        const BitmapFile& file = bitmap(background);
        const std::span<const std::uint8_t> bytes = file.bytes;
        // BITMAPFILEHEADER: the type, the file's size, a reserved word and the pixels' offset.
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 2), "BM");
        EXPECT_EQ(field<std::uint32_t>(bytes, 2), bytes.size());
        EXPECT_EQ(field<std::uint32_t>(bytes, 6), 0u);
        // With a full palette of 256 entries of 4 bytes each, the offset is 14 + 40 + 1024 = 1078.
        EXPECT_EQ(field<std::uint32_t>(bytes, 10), file_header_bytes + file.header.header_size_bytes + 4 * file.header.palette_entries)
            << "the pixels follow the palette";
        EXPECT_EQ(file.header.header_size_bytes, 40u);
        EXPECT_EQ(file.header.width, background.width_px);
        EXPECT_EQ(file.header.height, background.height_px) << "positive: bottom-up";
        EXPECT_EQ(file.header.planes, 1);
        EXPECT_EQ(file.header.bits_per_pixel, 8);
        EXPECT_EQ(file.header.compression, 0u);
    }
}

TEST(ExamplePanelBackgrounds, AreSeeThroughOnlyInTheirCutRoundCorners) {
    for (const Background& background : backgrounds) {
        SCOPED_TRACE(background.file);
        const Pixels& pixels = bitmap(background).pixels;
        const std::int32_t right = pixels.width - 1, bottom = pixels.height - 1, corner = background.corner_px;
        // Both edges belong to a Rect, hence the ones taken off and added: in a 640 by 480
        // background with corners of 12, the bottom right square runs from 628, 468 to 639, 479.
        const Rect corners[] = {{0, 0, corner - 1, corner - 1},
                                {right - corner + 1, 0, right, corner - 1},
                                {right - corner + 1, bottom - corner + 1, right, bottom},
                                {0, bottom - corner + 1, corner - 1, bottom}};
        // Cut round: from each corner pixel the see-through reaches half the corner's width
        // along both edges.
        const std::int32_t half = corner / 2;
        // With corners of 12 pixels half is 6, so the top left is probed at 0, 0, at 6, 0 and at
        // 0, 6. A corner cut too little fails here, one cut beyond its square fails in the check
        // below.
        for (const auto& [x, y] : {std::pair{0, 0}, {half, 0}, {0, half}, {right, 0}, {right - half, 0}, {right, half},
                                   {right, bottom}, {right - half, bottom}, {right, bottom - half}, {0, bottom},
                                   {half, bottom}, {0, bottom - half}}) {
            EXPECT_TRUE(black(pixels.at(x, y))) << gaugetest::describe_pixel(pixels, x, y);
        }
        const auto outside_the_corners = [&](std::int32_t x, std::int32_t y) {
            return std::none_of(std::begin(corners), std::end(corners), [&](const Rect& r) { return r.contains(x, y); });
        };
        // An empty string means that no pixel picked by the first function fails the second.
        // Inside the corner squares black and other colours are both allowed.
        EXPECT_EQ(first_pixel_failing(pixels, outside_the_corners, [](const Rgba& c) { return !black(c); }), "")
            << "pure black is see-through";
    }
}

TEST(ExamplePanelBackgrounds, LabelTheGaugesInLettering) {
    for (const Background& background : backgrounds) {
        const Pixels& pixels = bitmap(background).pixels;
        for (const Label& label : background.labels) {
            SCOPED_TRACE(std::string(background.file) + ": " + label.text);
            // A bool adds 0 or 1, so this counts the light pixels of the box, edges included.
            int lettered = 0;
            for (std::int32_t y = label.box.top; y <= label.box.bottom; ++y)
                for (std::int32_t x = label.box.left; x <= label.box.right; ++x) lettered += lettering(pixels.at(x, y));
            EXPECT_GE(lettered, 12) << "too few pixels for a word";
        }
    }
}

// Where gaugehost opens the window of the built panel.cfg: its size and the gauges' boxes.
gaugetest::Json window_as_drawn(const Background& background) {
    const gaugetest::ProgramRun run = gaugetest::run_program(
        gaugetest::argument(1, "gaugehost.exe"), {"--panel", (panel_folder() / "panel.cfg").string(), "--window",
                                                  background.window, "--gauges", gaugetest::argument(2, "the built modules' folder"), "--json"});
    // Stopping here reports the program's own error text, which a failure to parse its output
    // would hide.
    if (run.exit_code != 0) throw std::runtime_error("gaugehost --panel: " + run.err);
    return gaugetest::parse_json(run.out);
}

TEST(ExamplePanelBackgrounds, FitTheirWindowAndShowNoLetteringBeneathItsGauges) {
    for (const Background& background : backgrounds) {
        SCOPED_TRACE(std::string(background.window) + ", " + background.file);
        const Pixels& pixels = bitmap(background).pixels;
        const gaugetest::Json window = window_as_drawn(background);
        EXPECT_EQ(window["panel"]["size_panel_px"], (gaugetest::Json{{"width", pixels.width}, {"height", pixels.height}}))
            << "one design unit a pixel";
        // With no gauges the loop below would check nothing and the test would pass.
        ASSERT_FALSE(window["gauges"].empty());
        for (const gaugetest::Json& gauge : window["gauges"]) {
            SCOPED_TRACE(gauge["gauge"].get<std::string>());
            const gaugetest::Json& box = gauge["box_panel_px"];
            // A box gives its size, a Rect its last column and row: x 100 with width 50 ends at
            // 149. Without the one taken off, lettering right beside a gauge would count as
            // beneath it.
            const Rect covered{box["x"], box["y"], box["x"].get<std::int32_t>() + box["width"].get<std::int32_t>() - 1,
                               box["y"].get<std::int32_t>() + box["height"].get<std::int32_t>() - 1};
            EXPECT_EQ(first_pixel_failing(pixels, [&](std::int32_t x, std::int32_t y) { return covered.contains(x, y); },
                                          [](const Rgba& c) { return !lettering(c); }),
                      "");
        }
    }
}

}  // namespace
