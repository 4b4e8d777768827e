// The built wheelhandle.gau's bitmaps (what it shares with every module as a file is tested
// over all of them, in tests/reliability): the slot with its near-black interior and its
// curved ends, and the knob up and down, the same pixels 41 rows apart.
#include <gtest/gtest.h>

#include <cstdlib>

#include "handle_gauge.h"
#include "module_facts.h"
#include "pixels.h"

namespace {

using gaugetest::first_pixel_failing;
using gaugetest::first_pixel_not;
using gaugetest::rgb;
using panelhost::Pixels;
using panelhost::Rgba;

constexpr Rgba black = rgb(0, 0, 0);
constexpr std::int32_t knob_travel_px = 41;

const panelhost::PeFile& module_file() { return gaugetest::module_file("wheelhandle"); }

Pixels bitmap(std::uint32_t id) { return gaugetest::bitmap(module_file(), id); }

bool is_black(const Rgba& c) { return c == black; }

TEST(WheelhandleFile, CarriesTheSlotAndTheTwoKnobImages) {
    EXPECT_EQ(gaugetest::resource_differences(module_file(), {{0x1000, {15, 75}}, {0x2000, {41, 75}}, {0x2003, {41, 75}}}),
              gaugetest::no_differences);
}

TEST(WheelhandleBitmaps, SlotIsANearBlackInteriorInAGreyRimWithCurvedEnds) {
    const Pixels slot = bitmap(0x1000);
    EXPECT_EQ(first_pixel_not(slot, {3, 3, 11, 71}, rgb(8, 8, 8)), "");
    // The rim: a grey far lighter than the interior.
    const gaugetest::Rect interior{3, 3, 11, 71};
    EXPECT_EQ(first_pixel_failing(
                  slot, [&](int x, int y) { return !interior.contains(x, y) && !is_black(slot.at(x, y)); },
                  [](const Rgba& c) { return c.r >= 64 && std::abs(c.r - c.g) <= 8 && std::abs(c.r - c.b) <= 8; }),
              "");
    // Outside each curved end, 12 black pixels, which are the only ones; the rim runs the
    // full length of both sides between the ends.
    const struct {
        const char* end;
        std::int32_t from_row, to_row;
    } ends[] = {{"top", 0, 2}, {"bottom", 72, 74}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.end);
        int black_pixels = 0;
        for (int y = e.from_row; y <= e.to_row; ++y) {
            for (int x = 0; x < slot.width; ++x) black_pixels += is_black(slot.at(x, y));
            EXPECT_FALSE(is_black(slot.at(7, y))) << "the end's middle at row " << y;
        }
        EXPECT_EQ(black_pixels, 12);
        // The ends are curved, the same on the left and on the right.
        EXPECT_TRUE(is_black(slot.at(0, e.from_row == 0 ? 0 : 74)));
        for (int y = e.from_row; y <= e.to_row; ++y) {
            for (int x = 0; x < slot.width; ++x) EXPECT_EQ(is_black(slot.at(x, y)), is_black(slot.at(14 - x, y)));
        }
    }
    EXPECT_EQ(first_pixel_failing(slot, [](int, int y) { return y >= 3 && y <= 71; }, [](const Rgba& c) { return c != black; }),
              "");
}

TEST(WheelhandleBitmaps, KnobUpFillsRowsZeroTo33AndIsBlackBelow) {
    const Pixels up = bitmap(0x2000);
    EXPECT_EQ(first_pixel_not(up, {0, 34, 40, 74}, black), "");
    // The drum reaches every column and every row of its band.
    for (int x = 0; x < up.width; ++x) {
        bool inked = false;
        for (int y = 0; y <= 33; ++y) inked = inked || !is_black(up.at(x, y));
        EXPECT_TRUE(inked) << "column " << x;
    }
    for (int y = 0; y <= 33; ++y) {
        bool inked = false;
        for (int x = 0; x < up.width; ++x) inked = inked || !is_black(up.at(x, y));
        EXPECT_TRUE(inked) << "row " << y;
    }
    // Lighter along its middle than at its top and bottom edges.
    EXPECT_GT(up.at(10, 17).r, up.at(10, 1).r);
    EXPECT_GT(up.at(10, 17).r, up.at(10, 32).r);
}

TEST(WheelhandleBitmaps, KnobDownIsKnobUpMovedDown41RowsPixelForPixel) {
    const Pixels up = bitmap(0x2000), down = bitmap(0x2003);
    ASSERT_EQ(down.width, up.width);
    ASSERT_EQ(down.height, up.height);
    EXPECT_EQ(first_pixel_not(down, {0, 0, 40, 40}, black), "");
    for (int y = knob_travel_px; y < down.height; ++y) {
        for (int x = 0; x < down.width; ++x) {
            ASSERT_EQ(down.at(x, y), up.at(x, y - knob_travel_px))
                << gaugetest::describe_pixel(down, x, y) << ", up " << gaugetest::describe_pixel(up, x, y - knob_travel_px);
        }
    }
}

}  // namespace
