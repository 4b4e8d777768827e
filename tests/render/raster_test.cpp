// The pixel work of drawing on pictures made here: the rounding of fractional positions,
// transparency of pure black only, copying with clipping, scaling and stretching, and
// turning.
#include <gtest/gtest.h>

#include <cstdio>

#include "base/error.h"
#include "pixels.h"
#include "draw/raster.h"

namespace {

using gaugetest::rgb;
using panelhost::Pixels;
using panelhost::Rgba;

// Stands for pixels that drawing must leave as they were. It is none of the colours drawn in these
// tests, so a stray write shows.
constexpr Rgba sentinel{0xcc, 0xcc, 0xcc, 0xcc};
constexpr Rgba red = rgb(255, 0, 0);

Pixels filled(std::int32_t width, std::int32_t height, Rgba colour) {
    Pixels picture = panelhost::blank_picture(width, height);
    for (Rgba& pixel : picture.rgba) pixel = colour;
    return picture;
}

// Used only in failure texts. The longest result, with 255 four times, takes 20 characters and the
// terminator, well within the buffer.
std::string show(const Rgba& c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
    return text;
}

// Half up means towards the larger number on both sides of zero, as floor(position + 0.5) gives:
// -2.5 becomes -2 and -0.5 becomes 0. std::round would give -3 and -1, so the negative rows tell
// the two apart. For -2.51 the sum is -2.01, whose floor is -3.
TEST(Raster, FractionalPositionsRoundHalfUp) {
    const struct {
        double position;
        int pixel;
    } cases[] = {
        {2.0, 2}, {2.4999, 2}, {2.5, 3}, {2.5001, 3}, {0.5, 1}, {-0.5, 0}, {-0.5001, -1},
        {-2.5, -2}, {-2.51, -3}, {233.5, 234}, {191.98, 192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position);
        EXPECT_EQ(panelhost::pixel_position(c.position), c.pixel);
    }
}

TEST(Raster, OnlyPureBlackIsTransparentAndOnlyWithTheFlag) {
    // The colours next to black differ from it by a single step in one channel, so a comparison
    // with any tolerance would fail here.
    const Rgba colours[] = {rgb(0, 0, 0), rgb(1, 0, 0), rgb(0, 1, 0), rgb(0, 0, 1), rgb(8, 8, 8), rgb(24, 24, 24), red};
    // The picture is one row high, so a colour's index is also its pixel's index.
    Pixels image = panelhost::blank_picture(std::size(colours), 1);
    for (std::size_t i = 0; i < std::size(colours); ++i) image.rgba[i] = colours[i];
    for (const bool transparent : {true, false}) {
        const Pixels shown = panelhost::with_transparency(image, transparent);
        for (std::size_t i = 0; i < std::size(colours); ++i) {
            SCOPED_TRACE(testing::Message() << show(colours[i]) << (transparent ? " with" : " without") << " transparency");
            const bool pure_black = i == 0;
            // Alpha is 0 for one colour in one of the two rounds, and 255 in every other case.
            EXPECT_EQ(shown.rgba[i].a, transparent && pure_black ? 0 : 255);
            EXPECT_EQ(shown.rgba[i].r, colours[i].r);
        }
    }
}

// A sprite, and a copy of an image's drawn pixels, whole or within a box of the target.
TEST(Raster, ACopyOfDrawnPixelsLeavesTheUndrawnAndCutsOffWhatFallsOutside) {
    // A 4 x 3 image: a transparent hole at (1, 1), red elsewhere.
    Pixels image = filled(4, 3, red);
    image.rgba[1 * 4 + 1] = panelhost::nothing_drawn;
    const panelhost::Sprite sprite(image);
    const panelhost::PixelBox whole{0, 0, 8, 5};
    const struct {
        const char* what;
        bool sprite;
        panelhost::PixelBox within;  // where the copy may draw
    } copies[] = {{"sprite", true, whole},
                  {"copy", false, whole},
                  {"copy within a box", false, {2, 1, 6, 4}},
                  {"copy within a box beyond the target", false, {-3, -3, 20, 20}}};
    const struct {
        int left, top;
    } places[] = {{0, 0}, {3, 2}, {-2, -1}, {5, 4}, {-4, 0}, {7, 0}};
    for (const auto& copy : copies) {
        for (const auto& place : places) {
            SCOPED_TRACE(testing::Message() << copy.what << " at (" << place.left << ", " << place.top << ")");
            Pixels target = filled(8, 5, sentinel);
            if (copy.sprite) {
                sprite.draw(target, place.left, place.top);
            } else {
                panelhost::copy_drawn(target, image, {place.left, place.top}, copy.within);
            }
            for (int y = 0; y < target.height; ++y) {
                for (int x = 0; x < target.width; ++x) {
                    const int ix = x - place.left, iy = y - place.top;
                    const bool within = x >= copy.within.left && x < copy.within.right && y >= copy.within.top &&
                                        y < copy.within.bottom;
                    const bool covered = within && ix >= 0 && iy >= 0 && ix < 4 && iy < 3 && !(ix == 1 && iy == 1);
                    ASSERT_EQ(target.at(x, y), covered ? red : sentinel)
                        << "(" << x << ", " << y << ") is " << show(target.at(x, y));
                }
            }
        }
    }
}

TEST(Raster, ScalingTakesThePixelUnderEachCentre) {
    // Two columns: red, then pure black made transparent.
    Pixels image = panelhost::blank_picture(2, 1);
    image.rgba = {red, panelhost::nothing_drawn};
    const Pixels twice = panelhost::scaled(image, 2.0);
    ASSERT_EQ(twice.width, 4);
    ASSERT_EQ(twice.height, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(twice.at(x, y), x < 2 ? red : panelhost::nothing_drawn) << x << ", " << y;
    }
    const Pixels odd = panelhost::scaled(filled(67, 68, red), 0.5);
    EXPECT_EQ(odd.width, 34);  // 33.5 rounds up
    EXPECT_EQ(odd.height, 34);
    // Each axis by its own scale: three times across, once down.
    const Pixels wide = panelhost::scaled(image, {3.0, 1.0});
    ASSERT_EQ(wide.width, 6);
    ASSERT_EQ(wide.height, 1);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(wide.at(x, 0), x < 3 ? red : panelhost::nothing_drawn) << x;
}

TEST(Raster, StretchingToASizeTakesThePixelUnderEachCentre) {
    // A 3 x 2 image of six colours stretched to 7 x 5: column x takes source column
    // floor((x + 0.5) * 3 / 7), row y source row floor((y + 0.5) * 2 / 5).
    Pixels image = panelhost::blank_picture(3, 2);
    for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = rgb(std::uint8_t(40 * i + 1), 0, 0);
    const Pixels stretched = panelhost::stretched(image, {7, 5});
    ASSERT_EQ(stretched.width, 7);
    ASSERT_EQ(stretched.height, 5);
    constexpr int source_x[] = {0, 0, 1, 1, 1, 2, 2}, source_y[] = {0, 0, 1, 1, 1};
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            EXPECT_EQ(stretched.at(x, y), image.at(source_x[x], source_y[y])) << x << ", " << y;
        }
    }
    EXPECT_EQ(panelhost::stretched(image, {3, 2}).rgba, image.rgba) << "to its own size, itself";
    EXPECT_EQ(panelhost::stretched(image, {0, 0}).rgba.size(), 0u);
    EXPECT_THROW(panelhost::stretched(panelhost::blank_picture(0, 0), {2, 2}), panelhost::HostError);
}

TEST(Raster, ATurnedImageTurnsAboutItsPivot) {
    // A needle 5 pixels long pointing right from its pivot (1, 1) of a 6 x 3 image.
    Pixels needle = panelhost::blank_picture(6, 3);
    for (int x = 1; x < 6; ++x) needle.rgba[1 * 6 + x] = red;
    const struct {
        double degrees;  // clockwise from the image's own direction, right
        int dx, dy;      // one step along the needle, in the target
    } cases[] = {{0.0, 1, 0}, {90.0, 0, 1}, {180.0, -1, 0}, {270.0, 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees");
        Pixels target = panelhost::blank_picture(21, 21);
        panelhost::draw_turned(target, needle, {1, 1}, {10.5, 10.5}, c.degrees, 1.0);
        int drawn = 0;
        for (const Rgba& pixel : target.rgba) drawn += pixel == red;
        EXPECT_EQ(drawn, 5);
        for (int step = 0; step < 5; ++step) {
            EXPECT_EQ(target.at(10 + step * c.dx, 10 + step * c.dy), red) << "step " << step;
        }
    }
    // At twice the size the needle is twice as long and twice as wide.
    Pixels target = panelhost::blank_picture(41, 41);
    panelhost::draw_turned(target, needle, {1, 1}, {20.0, 20.0}, 0.0, 2.0);
    int drawn = 0;
    for (const Rgba& pixel : target.rgba) drawn += pixel == red;
    EXPECT_EQ(drawn, 20);
    EXPECT_EQ(target.at(19, 19), red);
    EXPECT_EQ(target.at(28, 20), red);
    EXPECT_EQ(target.at(29, 20), panelhost::nothing_drawn);

    // Stretched twice down after the turn: pointing right it is twice as thick, pointing
    // down twice as long, its width as it is.
    const struct {
        double degrees;
        int x_from, x_to, y_from, y_to;  // the pixels it covers, inclusive
    } stretched[] = {{0.0, 10, 14, 20, 21}, {90.0, 10, 10, 20, 29}};
    for (const auto& c : stretched) {
        SCOPED_TRACE(testing::Message() << "stretched, " << c.degrees << " degrees");
        Pixels tall = panelhost::blank_picture(21, 41);
        panelhost::draw_turned(tall, needle, {1, 1}, {10.5, 21.0}, c.degrees, {1.0, 2.0});
        for (int y = 0; y < tall.height; ++y) {
            for (int x = 0; x < tall.width; ++x) {
                const bool covered = x >= c.x_from && x <= c.x_to && y >= c.y_from && y <= c.y_to;
                ASSERT_EQ(tall.at(x, y), covered ? red : panelhost::nothing_drawn) << "(" << x << ", " << y << ")";
            }
        }
    }
}

TEST(Raster, APicturesMemoryIsReusedOnceFreedAndNeverHandedOutTwice) {
    // Large enough to be kept once freed.
    constexpr std::int32_t width = 300, height = 300;
    // Kept only to compare addresses; it is not read through once the picture is gone.
    const Rgba* freed = nullptr;
    {
        const Pixels earlier = filled(width, height, sentinel);
        freed = earlier.rgba.data();
    }
    // Must be the first picture made after the block above ends, since it is the one expected to
    // get the freed memory. It stays alive while the next two are made, so they may not share it.
    const Pixels next = panelhost::blank_picture(width, height);
    const Pixels another = panelhost::blank_picture(width, height);
    const Pixels smaller = panelhost::blank_picture(width, height - 1);
    EXPECT_EQ(next.rgba.data(), freed) << "the freed memory is taken again for a picture of its size";
    EXPECT_NE(another.rgba.data(), freed) << "a second picture got the same memory";
    EXPECT_NE(smaller.rgba.data(), freed);
    // The reused memory was full of the sentinel, so a picture handed out without clearing would
    // show it here.
    for (const Pixels* picture : {&next, &another, &smaller}) {
        for (const Rgba& pixel : picture->rgba) {
            if (pixel != panelhost::nothing_drawn) {
                ADD_FAILURE() << "a new picture shows " << show(pixel) << ", not nothing drawn";
                // One failure for each picture is enough; without this a stale one could report
                // 90000 pixels.
                break;
            }
        }
    }
}

}  // namespace
