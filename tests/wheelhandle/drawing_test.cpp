// The handle as the host draws it through the module's own routines: the knob over the slot
// at the top or at the bottom, the slot's interior showing where the knob is not, the part
// of the knob left of the slot not drawn, and nothing where the slot's ends leave black.
#include <gtest/gtest.h>

#include "handle_gauge.h"
#include "module_facts.h"
#include "draw/raster.h"
#include "pixels.h"

namespace {

using namespace wheelhandle_test;
using gaugetest::first_pixel_not;
using gaugetest::rgb;
using panelhost::Pixels;
using panelhost::Rgba;

constexpr Rgba black = rgb(0, 0, 0);
constexpr Rgba not_drawn{0, 0, 0, 0};
constexpr Rgba slot_interior = rgb(8, 8, 8);
constexpr std::int32_t knob_left_of_slot_px = 15;

class WheelhandleDrawing : public testing::Test {
  protected:
    void SetUp() override { g.gauge.install(); }
    void TearDown() override { g.gauge.kill(); }

    const Pixels& drawn_with(double token_value, bool night = false) {
        g.host.tokens().set(handle_token, token_value);
        g.gauge.set_night(night);
        g.gauge.update();
        g.gauge.draw();
        return g.gauge.picture();
    }

    HandleGauge g;
    const panelhost::PeFile& file = gaugetest::module_file("wheelhandle");
    const Pixels slot = gaugetest::bitmap(file, 0x1000);
};

TEST_F(WheelhandleDrawing, KnobLiesOverTheSlotAtTheTopOrTheBottom) {
    const struct {
        const char* position;
        double token_value;
        std::uint32_t knob_bitmap;
        gaugetest::Rect knob_rows, interior_showing;
        bool night = false;
    } positions[] = {
        {"up", 0.0, 0x2000, {0, 0, 14, 33}, {3, 34, 11, 71}},
        {"down", 16383.0, 0x2003, {0, 41, 14, 74}, {3, 3, 11, 40}},
        // Neither the knob nor the slot is lit: at night both are dimmed.
        {"down, at night", 16383.0, 0x2003, {0, 41, 14, 74}, {3, 3, 11, 40}, true},
    };
    for (const auto& p : positions) {
        SCOPED_TRACE(std::string("handle ") + p.position);
        const auto lit = [&](Rgba colour) { return p.night && colour != not_drawn ? panelhost::dimmed(colour) : colour; };
        const Pixels& frame = drawn_with(p.token_value, p.night);
        ASSERT_EQ(frame.width, 15);
        ASSERT_EQ(frame.height, 75);
        const Pixels knob = gaugetest::bitmap(file, p.knob_bitmap);
        // Over the slot lie the knob image's columns 15 to 29; the columns left of them lie
        // outside the gauge and are not drawn.
        for (int y = p.knob_rows.top; y <= p.knob_rows.bottom; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                ASSERT_EQ(frame.at(x, y), lit(knob.at(x + knob_left_of_slot_px, y))) << gaugetest::describe_pixel(frame, x, y);
            }
        }
        EXPECT_EQ(first_pixel_not(frame, p.interior_showing, lit(slot_interior)), "");
        // Where the knob is not, the slot shows as it is, and its black corners not at all.
        for (int y = 0; y < frame.height; ++y) {
            if (y >= p.knob_rows.top && y <= p.knob_rows.bottom) continue;
            for (int x = 0; x < frame.width; ++x) {
                const Rgba expected = slot.at(x, y) == black ? not_drawn : lit(slot.at(x, y));
                ASSERT_EQ(frame.at(x, y), expected) << gaugetest::describe_pixel(frame, x, y);
            }
        }
    }
}

TEST_F(WheelhandleDrawing, AClickDoesNotMoveTheKnob) {
    const Pixels before = drawn_with(0.0);
    g.gauge.click({7, 37});
    g.gauge.draw();
    EXPECT_EQ(g.gauge.picture().rgba, before.rgba);
    // The knob moves once the host has changed the token and updated the gauge.
    EXPECT_NE(drawn_with(16383.0).rgba, before.rgba);
}

}  // namespace
