// The gear position lamps as the host draws them, through the module's own routines: each
// lamp state where the picture places it, the failed electrics, the surround not drawn,
// the night, the scale and a stretch on one axis.
#include <gtest/gtest.h>

#include <array>

#include "arguments.h"
#include "host.h"
#include "pixels.h"
#include "draw/raster.h"

namespace {

using gaugetest::Rect;
using gaugetest::rgb;
using panelhost::Pixels;
using panelhost::Rgba;

// Exact colours, compared without tolerance. The dark stripe is (24, 24, 24) and not pure black,
// so transparency, which takes pure black only, leaves it drawn.
constexpr Rgba window_grey = rgb(64, 64, 64), bar_green = rgb(66, 255, 66), bar_border = rgb(41, 156, 41),
               stripe_red = rgb(255, 0, 0), stripe_dark = rgb(24, 24, 24);

// A token of 0 gives dark and 16383 gives green; the other values tried, such as 1, 8000, 16384
// and -5, give striped.
enum class Lamp { dark, green, striped };

// Positions are in gauge pixels at scale 1, with right and bottom inclusive: a window from 22 to
// 45 is 24 pixels wide.
struct LampPlace {
    std::uint32_t token;
    Rect window;  // where the stripes lie
    Rect bar;     // where the green bar lies, border included
};
// The order matters: drawn() and the test cases pair their values with these entries by index, so
// values[0] belongs to the top lamp.
constexpr LampPlace lamps[] = {
    {332, {22, 5, 45, 15}, {22, 18, 45, 28}},  // top
    {333, {5, 38, 28, 48}, {5, 51, 28, 61}},   // lower left
    {334, {38, 38, 61, 48}, {38, 51, 61, 61}}, // lower right
};

// Each test gets its own host and gauge. A test that calls drawn() more than once kills the gauge
// in between, because every call installs it again.
class WheellampsDrawing : public testing::Test {
  protected:
    // The gauge drawn after one update with the tokens given.
    const Pixels& drawn(std::array<double, 3> values, panelhost::Scale scale = 1.0, bool night = false) {
        for (std::size_t i = 0; i < 3; ++i) host.tokens().set(lamps[i].token, values[i]);
        // Scale and night are set ahead of install, so installing, updating and drawing all run
        // under them.
        gauge.set_scale(scale);
        gauge.set_night(night);
        gauge.install();
        gauge.update();
        gauge.draw();
        return gauge.picture();
    }
    void TearDown() override {
        // Tests whose loops end in kill() leave nothing installed, while others, or one stopped
        // early by a failed ASSERT, still have the gauge up here.
        if (gauge.elements().installed()) gauge.kill();
    }

    panelhost::Host host;
    // Opened through host, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    panelhost::Gauge& gauge = host.open(gaugetest::argument(0, "wheellamps.gau"), "wheellamps");
};

// The bar: bright green inside a one-pixel dark green border.
std::string bar_wrong(const Pixels& frame, Rect bar) {
    // Edges are inclusive, so the border takes one pixel from each side: the top bar {22, 18, 45,
    // 28} has the inside {23, 19, 44, 27}.
    const Rect inside{bar.left + 1, bar.top + 1, bar.right - 1, bar.bottom - 1};
    return gaugetest::first_pixel_not(frame, inside, bar_green) +
           gaugetest::first_pixel_failing(
               frame, [&](std::int32_t x, std::int32_t y) { return bar.contains(x, y) && !inside.contains(x, y); },
               [](const Rgba& c) { return c == bar_border; });
}

// Stripes: every pixel red or near-black, and both there.
std::string stripes_wrong(const Pixels& frame, Rect window) {
    // The layout of the stripes is not pinned, only their colours, so both are counted and any
    // third colour ends the search at once.
    int red = 0, dark = 0;
    for (int y = window.top; y <= window.bottom; ++y) {
        for (int x = window.left; x <= window.right; ++x) {
            const Rgba c = frame.at(x, y);
            if (c == stripe_red) ++red;
            else if (c == stripe_dark) ++dark;
            else return gaugetest::describe_pixel(frame, x, y) + ", neither red nor near-black";
        }
    }
    // Without this a window filled with plain red would pass as striped.
    if (red == 0 || dark == 0) return "stripes of one colour only";
    return {};
}

TEST_F(WheellampsDrawing, EachLampShowsItsTokensStateWhereThePictureHasIt) {
    // 1, 16384 and -5 lie just beside or outside the two exact values, and the mixed rows show
    // that each lamp follows its own token.
    const struct {
        std::array<double, 3> values;
        std::array<Lamp, 3> shown;
    } cases[] = {
        {{0, 0, 0}, {Lamp::dark, Lamp::dark, Lamp::dark}},
        {{16383, 16383, 16383}, {Lamp::green, Lamp::green, Lamp::green}},
        {{8000, 1, 16384}, {Lamp::striped, Lamp::striped, Lamp::striped}},
        {{16383, 8000, 0}, {Lamp::green, Lamp::striped, Lamp::dark}},
        {{0, 16383, -5}, {Lamp::dark, Lamp::green, Lamp::striped}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tokens " << c.values[0] << ", " << c.values[1] << ", " << c.values[2]);
        const Pixels& frame = drawn(c.values);
        // ASSERT rather than EXPECT, since the pixel checks below use fixed positions that a
        // picture of another size might not have.
        ASSERT_EQ(frame.width, 67);
        ASSERT_EQ(frame.height, 68);
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "lamp of token " << lamps[i].token);
            switch (c.shown[i]) {
                case Lamp::dark:
                    EXPECT_EQ(gaugetest::first_pixel_not(frame, lamps[i].window, window_grey), "");
                    // The colour under an unlit bar is left open; it only must not be one of the
                    // bar's two greens.
                    EXPECT_EQ(gaugetest::first_pixel_failing(
                                  frame, [&](std::int32_t x, std::int32_t y) { return lamps[i].bar.contains(x, y); },
                                  [](const Rgba& p) { return p != bar_green && p != bar_border; }),
                              "");
                    break;
                case Lamp::green:
                    EXPECT_EQ(bar_wrong(frame, lamps[i].bar), "");
                    EXPECT_EQ(gaugetest::first_pixel_not(frame, lamps[i].window, window_grey), "");
                    break;
                case Lamp::striped:
                    EXPECT_EQ(stripes_wrong(frame, lamps[i].window), "");
                    break;
            }
        }
        gauge.kill();
    }
}

TEST_F(WheellampsDrawing, NoLampIsDrawnWhileTheElectricsHaveFailed) {
    // A copy, not a reference, so that the frame from before the failure is still there to compare
    // once the gauge has drawn again.
    const Pixels dark = drawn({0, 0, 0});
    gauge.kill();
    host.failures().fail(FailureSystem::panel_electrics);
    // With working electrics these tokens would give three green and then three striped lamps.
    for (const std::array<double, 3>& values : {std::array<double, 3>{16383, 16383, 16383}, {8000, 8000, 8000}}) {
        SCOPED_TRACE(testing::Message() << "tokens at " << values[0]);
        const Pixels& frame = drawn(values);
        EXPECT_EQ(frame.rgba, dark.rgba) << "the housings show their empty windows";
        for (const LampPlace& lamp : lamps) EXPECT_EQ(gaugetest::first_pixel_not(frame, lamp.window, window_grey), "");
        gauge.kill();
    }
    host.failures().repair(FailureSystem::panel_electrics);
    EXPECT_EQ(bar_wrong(drawn({16383, 16383, 16383}), lamps[0].bar), "") << "drawn again once repaired";
}

TEST_F(WheellampsDrawing, TheBlackSurroundIsNotDrawn) {
    const Pixels& frame = drawn({16383, 8000, 16383});
    // The one-pixel edge and the top corners beside the top housing.
    const auto outside = [](std::int32_t x, std::int32_t y) {
        // The picture is 67 x 68, so column 66 and row 67 are its last. The corners reach down to
        // row 33, left of column 17 and right of column 49.
        return x == 0 || y == 0 || x == 66 || y == 67 || (y <= 33 && (x <= 16 || x >= 50));
    };
    EXPECT_EQ(gaugetest::first_pixel_failing(frame, outside, [](const Rgba& c) { return c == panelhost::nothing_drawn; }),
              "");
    // Inside the housings everything is drawn.
    EXPECT_EQ(gaugetest::first_pixel_failing(
                  frame, [](std::int32_t x, std::int32_t y) { return x >= 20 && x <= 46 && y >= 3 && y <= 31; },
                  [](const Rgba& c) { return c.a == 255; }),
              "");
}

TEST_F(WheellampsDrawing, AtNightTheHousingsDimAndTheBrightLampsDoNot) {
    const Pixels day = drawn({16383, 8000, 0});
    gauge.kill();
    const Pixels& night = drawn({16383, 8000, 0}, 1.0, true);
    EXPECT_EQ(bar_wrong(night, lamps[0].bar), "");
    EXPECT_EQ(stripes_wrong(night, lamps[1].window), "");
    // Half of the window's 64 in each channel.
    EXPECT_EQ(gaugetest::first_pixel_not(night, lamps[2].window, rgb(32, 32, 32)), "") << "the dark window, dimmed";
    // Column 30 lies between the two lower windows, which end at 28 and start at 38, so no lamp
    // colours this pixel.
    const Rgba housing = day.at(30, 40);
    // Integer division, so an odd channel rounds down: 41 would become 20.
    EXPECT_EQ(night.at(30, 40), rgb(housing.r / 2, housing.g / 2, housing.b / 2));
    EXPECT_EQ(night.at(0, 0), panelhost::nothing_drawn);
}

TEST_F(WheellampsDrawing, AtTwiceTheScaleEverythingIsTwiceAsLargeAndTheMouseAreasToo) {
    const Pixels& frame = drawn({16383, 0, 0}, 2.0);
    ASSERT_EQ(frame.width, 134);
    ASSERT_EQ(frame.height, 136);
    // Source pixel n covers 2n and 2n + 1, so the bar's columns 22 to 45 become 44 to 91 and its
    // border two pixels thick.
    EXPECT_EQ(gaugetest::first_pixel_not(frame, {44 + 2, 36 + 2, 91 - 2, 57 - 2}, bar_green), "");
    EXPECT_EQ(frame.at(44, 36), bar_border);
    // Column 43 comes from source column 21, the last one before the bar.
    EXPECT_NE(frame.at(43, 40), bar_border) << "nothing of the bar left of x 44";
    EXPECT_NE(frame.at(43, 40), bar_green);
    // The lower left window {5, 38, 28, 48}, doubled the same way.
    EXPECT_EQ(gaugetest::first_pixel_not(frame, {10, 76, 57, 97}, window_grey), "");
    // The size handed to mouse_list_install, and so the outer area, is the drawn size.
    EXPECT_EQ(gauge.mouse().size().x, 134);
    EXPECT_EQ(gauge.mouse().size().y, 136);
    EXPECT_EQ(gauge.hover({1, 1}).cursor, Cursor::none) << "the child starts at (2, 2)";
    EXPECT_EQ(gauge.hover({2, 2}).cursor, Cursor::hand);
}

TEST_F(WheellampsDrawing, StretchedOnOneAxisEachRowOrColumnIsDrawnTwiceAndTheMouseAreasStretch) {
    const Pixels plain = drawn({16383, 8000, 0});
    gauge.kill();
    // The clicked child covers gauge pixels 1 to 65 across and 1 to 66 down.
    const struct {
        const char* what;
        panelhost::Scale scale;
        PIXPOINT size;
        // The child's edges 1, 1, 66 and 67, each multiplied by the scale of its axis: twice as
        // high, top 1 becomes 2 and bottom 67 becomes 134.
        std::int32_t child_left, child_top, child_right, child_bottom;  // right and bottom exclusive
    } cases[] = {
        {"twice as high", {1.0, 2.0}, {67, 136}, 1, 2, 66, 134},
        {"twice as wide", {2.0, 1.0}, {134, 68}, 2, 1, 132, 67},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Pixels& frame = drawn({16383, 8000, 0}, c.scale);
        ASSERT_EQ(frame.width, c.size.x);
        ASSERT_EQ(frame.height, c.size.y);
        EXPECT_EQ(gauge.elements().background().dim.x, c.size.x) << "the background's image record";
        EXPECT_EQ(gauge.elements().background().dim.y, c.size.y);
        // The casts lose nothing, as the factors here are 1.0 and 2.0; a fractional scale would be
        // cut off.
        EXPECT_EQ(gaugetest::first_pixel_not_repeating(frame, plain, static_cast<int>(c.scale.x),
                                                       static_cast<int>(c.scale.y)),
                  "");

        // The size handed to mouse_list_install is the stretched one; the child's edges
        // stretch with their axis.
        EXPECT_EQ(gauge.mouse().size().x, c.size.x);
        EXPECT_EQ(gauge.mouse().size().y, c.size.y);
        // Each probe below crosses one edge while staying at the middle of the other axis, so a
        // failure points to a single edge.
        const std::int32_t middle_x = (c.child_left + c.child_right) / 2, middle_y = (c.child_top + c.child_bottom) / 2;
        const struct {
            PIXPOINT point;
            // In pairs: the last pixel on the child and the first one off it, for top, bottom,
            // left and right.
            bool on_child;
        } points[] = {
            {{middle_x, c.child_top}, true},         {{middle_x, c.child_top - 1}, false},
            {{middle_x, c.child_bottom - 1}, true},  {{middle_x, c.child_bottom}, false},
            {{c.child_left, middle_y}, true},        {{c.child_left - 1, middle_y}, false},
            {{c.child_right - 1, middle_y}, true},   {{c.child_right, middle_y}, false},
        };
        for (const auto& p : points) {
            SCOPED_TRACE(testing::Message() << "at (" << p.point.x << ", " << p.point.y << ")");
            EXPECT_EQ(gauge.hover(p.point).cursor, p.on_child ? Cursor::hand : Cursor::none);
        }
        gauge.kill();
    }
}

}  // namespace
