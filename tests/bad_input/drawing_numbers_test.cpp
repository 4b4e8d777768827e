// Numbers that fit no pixel, drawn: token values far beyond any scale (and NaN and the
// infinities) through every slider and the needle by day and night at several scales, and
// positions and angles far outside the picture given to the pixel work. Each draws what
// fits and nothing else, and never converts a double that does not fit an int.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "draw/raster.h"
#include "elements/slider.h"
#include "inputs.h"
#include "run/session.h"

namespace {

using panelhost::farthest_position_px;
using panelhost::Pixels;
using panelhost::Rgba;

// NaN compares unequal to everything, itself included, so range checks built on comparisons alone
// can let it through.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// The list mixes two kinds of trouble. 1e300 and 2.2e11 are past the largest 32-bit int, about
// 2.1e9, while -4097 and 16385 convert without trouble and are merely large.
constexpr double bad_values[] = {nan, inf, -inf, 1e300, -1e300, 2.2e11, -4097, 16385};

struct MovedGauge {
    const char* what;
    // A function, not a path, so the command-line argument is looked up when the test runs rather
    // than while the table below is being initialised.
    std::filesystem::path (*module)();
    std::vector<std::uint32_t> tokens;
};

// powerquad's three levers are sliders read straight from their tokens; speeddial's needle
// follows token 61 through its callback.
const MovedGauge moved_gauges[] = {
    {"powerquad's levers", bad_input::powerquad, {128, 129, 130}},
    {"speeddial's needle", bad_input::speeddial, {61}},
};

// Two modules, eight values, day and night, and three scales make 96 runs, each in a session of
// its own so that nothing carries over from the value before.
TEST(DrawingNumbers, TokenValuesBeyondEveryScaleDrawWithoutFault) {
    for (const MovedGauge& moved : moved_gauges) {
        const std::filesystem::path module = moved.module();
        for (const double value : bad_values) {
            for (const bool night : {false, true}) {
                for (const double scale : {0.5, 1.0, 4.0}) {
                    SCOPED_TRACE(testing::Message() << moved.what << " at " << value << (night ? " by night" : " by day")
                                                    << ", scale " << scale);
                    panelhost::Session session;
                    session.open({.module = module, .scale = scale});
                    std::vector<panelhost::TokenGiven> tokens;
                    for (const std::uint32_t token : moved.tokens) tokens.push_back({.token = token, .raw = false, .number = value, .bytes = 0});
                    // Tokens and night are set between open and install, so the bad value is
                    // already in place when the gauge is installed and at its first frame.
                    session.set_tokens(tokens);
                    session.set_night(night);
                    session.install();
                    session.frame();
                    // The second frame runs with the same bad value, so whatever the gauge kept
                    // from the first frame is put to use as well.
                    session.frame();
                    const Pixels& picture = session.compose();
                    EXPECT_EQ(picture.rgba.size(), std::size_t(picture.width) * picture.height);
                    // The size check alone would pass for an empty picture, 0 pixels against 0 x
                    // 0, so the width is checked too.
                    EXPECT_GT(picture.width, 0);
                    session.kill();
                    session.unload();
                }
            }
        }
    }
}

TEST(DrawingNumbers, PositionsBeyondTheIntRangeAreHeldFarOutside) {
    // NaN has no side to be held on and becomes 0. The last row lies within the limit: it is not
    // held, it only loses its fraction toward zero, where rounding down would give -16386.
    const struct {
        double position;
        int pixel;
    } cases[] = {
        {nan, 0},
        {inf, farthest_position_px},
        {-inf, -farthest_position_px},
        {1e300, farthest_position_px},
        {-2.2e11, -farthest_position_px},
        {farthest_position_px + 0.5, farthest_position_px},
        {-16385.5, -16385},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position);
        EXPECT_EQ(panelhost::pixel_position(c.position), c.pixel);
    }
}

// A slider record of the module's own making, whose scale or value is out of all range.
TEST(DrawingNumbers, SliderScalesAndValuesOutOfRangeGiveAHeldPosition) {
    // The header's y of 10 is added before the sum is made a pixel, so NaN gives 0 rather than 10
    // and infinity gives the limit itself, not 10 past it. In the last row -4097 times -0.0101 is
    // 41.38, and with the 10 that makes pixel 51. In the fifth, 2.2e11 times -0.0101 is about
    // -2.2e9, just below the smallest 32-bit int.
    const struct {
        double value;
        double scale;
        int drawn_y;
    } cases[] = {
        {1, nan, 0},
        {1, inf, farthest_position_px},
        {1, -inf, -farthest_position_px},
        {0, inf, 0},  // 0 times infinity is NaN
        {2.2e11, -0.0101, -farthest_position_px},
        {nan, 1, 0},
        {-4097, -0.0101, 41 + 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << " at scale " << c.scale);
        ELEMENT_SLIDER slider{};
        slider.header.position = {7, 10};
        slider.y_scale = c.scale;
        const PIXPOINT at = panelhost::slider_top_left(slider, 0, c.value, 1.0);
        // Only y is given a bad scale or value, so x must stay at the header's own 7.
        EXPECT_EQ(at.x, 7);
        EXPECT_EQ(at.y, c.drawn_y);
    }
}

Pixels filled(std::int32_t width, std::int32_t height, Rgba colour) {
    Pixels picture = panelhost::blank_picture(width, height);
    for (Rgba& pixel : picture.rgba) pixel = colour;
    return picture;
}

// Opaque, where a blank picture has alpha 0: one stray pixel on a target shows in its alpha.
constexpr Rgba red{255, 0, 0, 255};

TEST(DrawingNumbers, SpritesFarOutsideDrawNothing) {
    const panelhost::Sprite sprite(filled(4, 3, red));
    for (const int far : {farthest_position_px, -farthest_position_px}) {
        // With both signs of far, the four pairs place the sprite on all eight sides and corners
        // of the target.
        for (const auto& [left, top] : {std::pair{far, 0}, std::pair{0, far}, std::pair{far, far}, std::pair{far, -far}}) {
            SCOPED_TRACE(testing::Message() << "at " << left << ", " << top);
            Pixels target = panelhost::blank_picture(8, 8);
            sprite.draw(target, left, top);
            // ASSERT leaves the test at the first stray pixel instead of reporting up to 64 of
            // them.
            for (const Rgba& pixel : target.rgba) ASSERT_EQ(pixel.a, 0);
        }
    }
}

TEST(DrawingNumbers, TurnedPicturesFarOutsideOrAtNoAngleDrawNothing) {
    const Pixels needle = filled(6, 2, red);
    // The two bad angles turn about the middle of the 8 x 8 target, so only the angle can keep the
    // needle from showing; the bad pivots come with ordinary angles for the same reason.
    const struct {
        const char* what;
        panelhost::PointPx pivot;
        double degrees;
    } cases[] = {
        {"a NaN angle", {4, 4}, nan},
        {"an infinite angle", {4, 4}, inf},
        {"a pivot far right", {1e300, 4}, 0},
        {"a pivot far above", {4, -2.2e11}, 45},
        {"a NaN pivot", {nan, nan}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pixels target = panelhost::blank_picture(8, 8);
        panelhost::draw_turned(target, needle, {0, 1}, c.pivot, c.degrees, 1.0);
        for (const Rgba& pixel : target.rgba) ASSERT_EQ(pixel.a, 0);
    }
}

}  // namespace
