// The quadrant as the host draws it: the plate's outline, and each lever moved up its slot
// by its token's value times its slider's scale.
#include <gtest/gtest.h>

#include "module_facts.h"
#include "pixels.h"
#include "quadrant.h"
#include "draw/raster.h"

namespace {

using namespace powerquad_test;
using panelhost::Pixels;
using panelhost::Rgba;

Pixels bitmap(std::uint32_t id) { return gaugetest::bitmap(gaugetest::module_file("powerquad"), id); }

// Copies the picture's pixels other than pure black, opaque, with its top-left corner at
// (left, top).
void overlay(Pixels& onto, const Pixels& picture, std::int32_t left, std::int32_t top) {
    for (std::int32_t y = 0; y < picture.height; ++y) {
        for (std::int32_t x = 0; x < picture.width; ++x) {
            const Rgba& c = picture.at(x, y);
            if (c.r == 0 && c.g == 0 && c.b == 0) continue;
            if (left + x < 0 || left + x >= onto.width || top + y < 0 || top + y >= onto.height) continue;
            onto.rgba[(top + y) * onto.width + left + x] = {c.r, c.g, c.b, 255};
        }
    }
}

std::string first_difference(const Pixels& got, const Pixels& expected) {
    if (got.width != expected.width || got.height != expected.height) return "the picture's size differs";
    return gaugetest::first_pixel_failing(
        got, [](std::int32_t, std::int32_t) { return true; },
        [&](const Rgba& c) {
            const std::size_t at = &c - got.rgba.data();
            return c == expected.rgba[at];
        });
}

struct LeverPicture {
    std::uint32_t token;
    std::uint32_t bitmap;
    std::int32_t left_px;
};

constexpr LeverPicture power_picture{128, 0x2000, 27};
constexpr LeverPicture prop_picture{129, 0x3000, 143};
constexpr LeverPicture condition_picture{130, 0x4000, 228};

// The three levers over the plate, with the image tops that the token values give: the
// plate shows only within its outline, and each lever only where it is drawn.
TEST(QuadrantDrawing, LeversStandWhereTheirTokensPutThem) {
    const Pixels plate = bitmap(0x1000);
    const struct {
        const char* state;
        double power_value, prop_value, condition_value;
        double power_top_px, prop_top_px, condition_top_px;
        bool night = false;
    } cases[] = {
        {"all at rest", 0, 0, 0, 192, 161, 161},
        {"all at the top", 16384, 16384, 16384, 26, 26, 46},
        {"power in reverse", -4096, 0, 16384, 233.5, 161, 46},
        // No element of the quadrant is lit: at night the plate and every lever are dimmed.
        {"power in reverse, at night", -4096, 0, 16384, 233.5, 161, 46, true},
    };
    Quadrant quadrant;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        quadrant.host().tokens().set(power_picture.token, c.power_value);
        quadrant.host().tokens().set(prop_picture.token, c.prop_value);
        quadrant.host().tokens().set(condition_picture.token, c.condition_value);
        quadrant.gauge().update();
        quadrant.gauge().set_night(c.night);
        quadrant.gauge().draw();

        Pixels expected = panelhost::blank_picture(plate.width, plate.height);
        overlay(expected, plate, 0, 0);
        for (const auto& [lever, top_px] : {std::pair{power_picture, c.power_top_px},
                                            {prop_picture, c.prop_top_px},
                                            {condition_picture, c.condition_top_px}}) {
            // Half a pixel is drawn as the host draws every fractional position.
            overlay(expected, bitmap(lever.bitmap), lever.left_px, panelhost::pixel_position(top_px));
        }
        EXPECT_EQ(first_difference(quadrant.gauge().picture(), c.night ? panelhost::dimmed(expected) : expected), "");
    }
}

// Outside the plate's outline nothing is drawn: its top and bottom rows, and its corners and
// sides beside the bulge.
TEST(QuadrantDrawing, PlateShowsOnlyWithinItsOutline) {
    Quadrant quadrant;
    quadrant.gauge().update();
    quadrant.gauge().draw();
    const Pixels& picture = quadrant.gauge().picture();
    ASSERT_EQ(picture.width, 335);
    ASSERT_EQ(picture.height, 318);
    auto not_drawn = [](const Rgba& c) { return c == panelhost::nothing_drawn; };
    auto edge = [&](std::int32_t x, std::int32_t y) {
        return y == 0 || y == picture.height - 1 || x == 0 || x == picture.width - 1;
    };
    EXPECT_EQ(gaugetest::first_pixel_failing(picture, edge, not_drawn), "");
    for (const auto& [x, y] : {std::pair{1, 1}, {333, 1}, {1, 316}, {333, 316}, {2, 40}, {332, 277}}) {
        EXPECT_TRUE(not_drawn(picture.at(x, y))) << gaugetest::describe_pixel(picture, x, y);
    }
    for (const auto& [x, y] : {std::pair{1, 158}, {333, 159}, {167, 1}, {167, 316}}) {
        EXPECT_FALSE(not_drawn(picture.at(x, y))) << gaugetest::describe_pixel(picture, x, y);
    }
}

}  // namespace
