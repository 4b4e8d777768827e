// The airspeed indicator as the host draws it through the gauge's own routines: the needle's
// tip on the ray from the pivot through the table's point for the airspeed, the needle held
// at the end of the scale while the readout shows the value beyond it, and the readout drawn
// in its box over the face.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "dial.h"
#include "pixels.h"
#include "speeddial_gauge.h"
#include "elements/string.h"

namespace {

using namespace speeddial_test;
using panelhost::Pixels;
using panelhost::Rgba;

// Only the needle's shaft is pure white beyond the readout: the face and the overlay draw
// their markings in a lighter grey, and the readout's text stays in its box.
constexpr double beyond_readout_px = 100;
constexpr double tip_from_pivot_px = 132;
const gaugetest::Rect readout_box{115, 188, 195, 227};

bool needle_white(const Rgba& c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }
double from_pivot(double x, double y) { return std::hypot(x - dial_centre.x, y - dial_centre.y); }

struct Tip {
    int x = -1, y = -1;
};

// The pure white pixel farthest from the pivot.
Tip drawn_tip(const Pixels& frame) {
    Tip tip;
    double farthest = beyond_readout_px;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (needle_white(frame.at(x, y)) && from_pivot(x, y) > farthest) {
                farthest = from_pivot(x, y);
                tip = {x, y};
            }
    return tip;
}

class SpeeddialDrawing : public testing::Test {
  protected:
    void SetUp() override {
        speeddial.gauge.install();
        speeddial.gauge.initialize();
    }
    void TearDown() override { speeddial.gauge.kill(); }

    // The gauge drawn with token 61 at the airspeed, after enough updates for the needle to
    // get there at its largest turn per update from wherever it stood.
    Pixels drawn_at(double knots) {
        for (int update = 0; update < 60; ++update) speeddial.show_knots(knots);
        speeddial.gauge.draw();
        return speeddial.gauge.picture();
    }
    // Where the tip is to be: 132 pixels from the pivot towards the scale's direction.
    static std::string tip_distance_from(const Tip& tip, double degrees) {
        const double radians = degrees * std::numbers::pi / 180;
        const double x = dial_centre.x + tip_from_pivot_px * std::sin(radians);
        const double y = dial_centre.y - tip_from_pivot_px * std::cos(radians);
        const double off = std::hypot(tip.x - x, tip.y - y);
        if (off <= 2) return {};
        return "tip drawn at (" + std::to_string(tip.x) + ", " + std::to_string(tip.y) + "), expected near (" +
               std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(off) + " px off";
    }

    SpeeddialGauge speeddial;
};

TEST_F(SpeeddialDrawing, NeedleTipLiesOnTheRayThroughTheTablePoint) {
    struct Row {
        double knots;
        PIXPOINT point;  // the table's point for the value
    };
    const Row rows[] = {
        {0, {151, 18}}, {60, {247, 80}}, {120, {250, 224}}, {300, {26, 149}}, {330, {75, 56}},
        // Back down the scale, from wherever the needle stood.
        {120, {250, 224}}, {0, {151, 18}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.knots) + " knots");
        const double degrees = point_degrees({row.point, row.knots});
        EXPECT_EQ(tip_distance_from(drawn_tip(drawn_at(row.knots)), degrees), "");
    }
}

TEST_F(SpeeddialDrawing, NeedleStandsBetweenPointsForValuesBetweenThem) {
    for (double knots : {50.0, 157.25, 245.0, 315.0}) {
        SCOPED_TRACE(std::to_string(knots) + " knots");
        EXPECT_EQ(tip_distance_from(drawn_tip(drawn_at(knots)), dial_degrees(knots)), "");
    }
}

TEST_F(SpeeddialDrawing, NeedleIsHeldAtTheEndsOfTheScale) {
    const struct {
        double knots;
        double at_knots;
    } rows[] = {{345.7, 330}, {1e300, 330}, {-20, 0}, {std::nan(""), 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.knots) + " knots");
        EXPECT_EQ(tip_distance_from(drawn_tip(drawn_at(row.knots)), dial_degrees(row.at_knots)), "");
    }
}

TEST_F(SpeeddialDrawing, ReadoutShowsTheValueBeyondTheScaleInItsBox) {
    const Pixels at_330 = drawn_at(330);
    const Pixels at_345 = drawn_at(345);
    const Pixels at_345_7 = drawn_at(345.7);
    EXPECT_EQ(speeddial.state(speeddial.readout.header).as<panelhost::StringState>().text->contents(), "345");
    EXPECT_EQ(at_345_7.rgba, at_345.rgba) << "345.7 is shown as 345, the needle at 330 for both";

    // From 330 to 345 only the readout changes, and only within its box.
    int changed_in_box = 0;
    for (int y = 0; y < at_345.height; ++y)
        for (int x = 0; x < at_345.width; ++x) {
            if (at_345.at(x, y) == at_330.at(x, y)) continue;
            EXPECT_TRUE(readout_box.contains(x, y)) << "changed outside the box: " << gaugetest::describe_pixel(at_345, x, y);
            ++changed_in_box;
        }
    EXPECT_GT(changed_in_box, 0) << "the text did not change from 330 to 345";
}

TEST_F(SpeeddialDrawing, ReadoutTextIsWhiteOnTheFaceWithoutABoxOfItsOwn) {
    const Pixels frame = drawn_at(120);
    int text_pixels = 0;
    for (int y = readout_box.top; y <= readout_box.bottom; ++y)
        for (int x = readout_box.left; x <= readout_box.right; ++x) text_pixels += needle_white(frame.at(x, y));
    EXPECT_GT(text_pixels, 20) << "no white text in the box";
    // The box's black background is transparent: its corners show the navy face.
    for (PIXPOINT corner : {PIXPOINT{115, 188}, PIXPOINT{195, 188}, PIXPOINT{115, 227}, PIXPOINT{195, 227}}) {
        const Rgba c = frame.at(corner.x, corner.y);
        EXPECT_TRUE(c.a == 255 && c.b > c.r && c.b >= 30 && c.b <= 50) << gaugetest::describe_pixel(frame, corner.x, corner.y);
    }
}

}  // namespace
