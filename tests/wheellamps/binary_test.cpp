// The built wheellamps.gau's bitmaps, down to the pixel facts the gauge depends on (what it
// shares with every module as a file is tested over all of them, in tests/reliability).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "lamps_gauge.h"
#include "module_facts.h"
#include "pixels.h"
#include "base/text_format.h"

namespace {

using gaugetest::first_pixel_failing;
using gaugetest::first_pixel_not;
using gaugetest::Rect;
using gaugetest::rgb;
using panelhost::PeFile;
using panelhost::Pixels;
using panelhost::Rgba;

const panelhost::PeFile& module_file() { return gaugetest::module_file("wheellamps"); }

Pixels bitmap(std::uint32_t id) { return gaugetest::bitmap(module_file(), id); }

// The bitmap resource's bytes as the module carries them, palette and all.
std::vector<std::uint8_t> bitmap_bytes(std::uint32_t id) {
    static const std::vector<panelhost::Resource> resources = module_file().resources();
    auto found = std::find_if(resources.begin(), resources.end(),
                              [&](const auto& r) { return r.type == panelhost::rt_bitmap && r.id == id; });
    if (found == resources.end()) throw std::runtime_error("no bitmap " + panelhost::hex(id));
    return found->data;
}

// Every bitmap of the module, by resource ID: the background, then each lamp's three images
// (green bar, nothing, stripes) three IDs apart, and nothing at the two IDs after each image.
TEST(WheellampsBinary, CarriesTheBackgroundAndEachLampsThreeImages) {
    const std::map<std::uint32_t, PIXPOINT> bitmap_sizes = {
        {0x1000, {67, 68}},
        {0x2000, {30, 30}}, {0x2003, {2, 2}}, {0x2006, {30, 30}},
        {0x3000, {30, 30}}, {0x3003, {2, 2}}, {0x3006, {30, 30}},
        {0x4000, {30, 30}}, {0x4003, {2, 2}}, {0x4006, {30, 30}},
    };
    EXPECT_EQ(gaugetest::resource_differences(module_file(), bitmap_sizes), gaugetest::no_differences);
}

TEST(WheellampsBinary, TheThreeLampsImagesAreTheSameBytes) {
    for (const std::uint32_t image : {0, 3, 6}) {
        SCOPED_TRACE(testing::Message() << "image " << image / 3);
        const std::vector<std::uint8_t> top = bitmap_bytes(0x2000 + image);
        EXPECT_EQ(bitmap_bytes(0x3000 + image), top);
        EXPECT_EQ(bitmap_bytes(0x4000 + image), top);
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
