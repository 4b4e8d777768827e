// The plate and its bar as the host draws them through the module's own routines: the bar
// drawn black, not left out, while token 307's low half is zero, and green otherwise; bright
// at night and drawn whatever fails; the band between the buttons not drawn.
#include <gtest/gtest.h>

#include "fuel_panel.h"
#include "module_facts.h"
#include "draw/raster.h"
#include "pixels.h"

namespace {

using namespace ignitepanel_test;
using gaugetest::first_pixel_not;
using gaugetest::Rect;
using gaugetest::rgb;
using panelhost::Pixels;
using panelhost::Rgba;

// The corner (8, 53) is the fuel bar's own position in its record, so the two must move together.
constexpr Rect bar_place{8, 53, 51, 58};
// Kept apart from not_drawn, whose four bytes are all zero: a bar painted black and a bar left out
// would otherwise look the same to these tests.
constexpr Rgba drawn_black = rgb(0, 0, 0);
constexpr Rgba green = rgb(0, 128, 0);
constexpr Rgba not_drawn{0, 0, 0, 0};

class IgnitepanelDrawing : public testing::Test {
  protected:
    void SetUp() override { p.gauge.install(); }
    void TearDown() override { p.gauge.kill(); }

    // Storing comes first because it also updates the gauge, and the draw then shows the new
    // value. Night is set on every call, so a call without the argument goes back to day. The
    // result refers to the gauge's own picture, so a test that compares two draws must copy the
    // first.
    const Pixels& drawn_with(const ValueBytes& bytes, bool night = false) {
        p.store(bytes);
        p.gauge.set_night(night);
        p.gauge.draw();
        return p.gauge.picture();
    }

    FuelPanel p;
};

// The float 1.0 is 0x3ff0000000000000: not zero as a float, but its low 32 bits are, so the bar is
// black. The NaN has 1 in its low half and gives green.
TEST_F(IgnitepanelDrawing, BarIsDrawnBlackOrGreenByTheLowHalf) {
    const struct {
        const char* stored;
        ValueBytes bytes;
        Rgba bar;
    } cases[] = {
        {"zero", halves(0), drawn_black},
        {"the float 1.0, its low half zero", bytes_of(1.0), drawn_black},
        {"the integer 1 in the low half", halves(1), green},
        {"a NaN with low bytes not zero", halves(1, 0x7ff80000), green},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("token 307 stored as ") + c.stored);
        const Pixels& frame = drawn_with(c.bytes);
        ASSERT_EQ(frame.width, 62);
        ASSERT_EQ(frame.height, 66);
        EXPECT_EQ(first_pixel_not(frame, bar_place, c.bar), "");
    }
}

TEST_F(IgnitepanelDrawing, PlateShowsItsButtonsAndLeavesItsBlackOut) {
    const Pixels& frame = drawn_with(halves(1));
    const Pixels plate = gaugetest::bitmap(gaugetest::module_file("ignitepanel"), 0x1000);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (bar_place.contains(x, y)) continue;
            const Rgba expected = plate.at(x, y) == drawn_black ? not_drawn : plate.at(x, y);
            ASSERT_EQ(frame.at(x, y), expected) << gaugetest::describe_pixel(frame, x, y);
        }
    }
    EXPECT_EQ(first_pixel_not(frame, {0, 30, 61, 35}, not_drawn), "");
}

TEST_F(IgnitepanelDrawing, BarStaysBrightAtNightAndIsDrawnWhateverFails) {
    const Pixels day = drawn_with(halves(1));
    p.host.failures().fail(FailureSystem::panel_electrics);
    const Pixels& night = drawn_with(halves(1), true);
    EXPECT_EQ(first_pixel_not(night, bar_place, green), "");
    // The plate itself is not lit: dimmed, at a point of the START button and of the plate.
    for (const auto& [x, y] : {std::pair{30, 12}, {3, 40}}) {
        EXPECT_EQ(night.at(x, y), panelhost::dimmed(day.at(x, y))) << gaugetest::describe_pixel(night, x, y);
    }
    p.host.failures().repair(FailureSystem::panel_electrics);
}

TEST_F(IgnitepanelDrawing, AClickChangesNothingShown) {
    const Pixels before = drawn_with(bytes_of(1.0));
    p.gauge.click({30, 50});
    p.gauge.click({30, 12});
    // Drawn again without an update or a store, so a difference could come only from the clicks.
    p.gauge.draw();
    EXPECT_EQ(p.gauge.picture().rgba, before.rgba);
}

}  // namespace
