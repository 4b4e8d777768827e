// Drawing hand-made element trees with the bitmaps of the wheellamps module: slider places,
// fractional ones included, transparency of pure black and not of near-black, layering,
// failure lists, night, scale and stretch, the needle's turn from update to update, and the
// string's text box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <utility>

#include "arguments.h"
#include "elements/drawing.h"
#include "elements/slider.h"
#include "host.h"
#include "base/module_call.h"
#include "pixels.h"
#include "draw/text.h"
#include "elements/needle.h"

namespace {

using gaugetest::rgb;
using panelhost::Pixels;
using panelhost::Rgba;

// The wheellamps bitmaps lent to the trees: the 67 x 68 background, the 30 x 30 green bar
// image (bar at x 3 to 26, y 16 to 26, its border RGB 41, 156, 41) and the 30 x 30 stripes
// image (red and RGB 24, 24, 24 at x 3 to 26, y 3 to 13), both black elsewhere.
constexpr std::int32_t background = 0x1000, green_bar = 0x2000, stripes = 0x2006;
constexpr Rgba bar_border = rgb(41, 156, 41), stripe_red = rgb(255, 0, 0), stripe_dark = rgb(24, 24, 24);

constexpr FAILURE_RECORD electrics_hide[] = {
    {FailureSystem::panel_electrics, FailureAction::do_not_draw},
    {FailureSystem::none, FailureAction::none},
};

std::string show(const Rgba& c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
    return text;
}

// The background with two static images and a slider over it, in this order.
struct Records {
    ELEMENT_STATIC_IMAGE first{.header = {.element_type = ElementKind::static_image, .resource_id = stripes,
                                          .position = {19, 2}, .image_flags = image_flag::transparent}};
    ELEMENT_STATIC_IMAGE second{.header = {.element_type = ElementKind::static_image, .resource_id = green_bar,
                                           .position = {35, 35}, .image_flags = image_flag::transparent}};
    ELEMENT_SLIDER slider{
        .header = {.element_type = ElementKind::slider, .resource_id = green_bar, .position = {10, 20},
                   .image_flags = image_flag::transparent | image_flag::erase},
        .x_token = {.id = 21},
        .x_scale = 0.25,
        .y_token = {.id = 20},
        .y_scale = -0.5,
    };
    ELEMENT_HEADER* children[4] = {&first.header, &second.header, &slider.header, nullptr};
    ELEMENT_STATIC_IMAGE root{.header = {.element_type = ElementKind::static_image, .resource_id = background,
                                         .next_element = children, .image_flags = image_flag::transparent}};
};

class DrawingTest : public testing::Test {
  protected:
    // Installs, updates until every element has settled and draws the tree as the services
    // would, and returns the frame.
    const Pixels& draw(panelhost::Scale scale = 1.0, bool night = false) {
        tree.install(&records.root.header, module.handle(), scale);
        drawing = std::make_unique<panelhost::GaugeDrawing>(tree, scale);
        do {
            panelhost::call_module(host.journal(), "test update", [this] { tree.update(host.tokens()); });
        } while (!tree.settled());
        drawing->plot(tree, host.failures(), night);
        return drawing->frame();
    }
    void kill() {
        drawing.reset();
        tree.kill();
    }
    // The background alone, as drawn at scale 1 by day.
    Pixels background_alone() {
        ELEMENT_HEADER* none[] = {nullptr};
        ELEMENT_HEADER** children = records.root.header.next_element;
        records.root.header.next_element = none;
        const Pixels frame = draw();
        kill();
        records.root.header.next_element = children;
        return frame;
    }

    panelhost::Host host;
    panelhost::Module& module = host.load(gaugetest::argument(0, "wheellamps.gau"));
    Records records;
    panelhost::ElementTree tree{host.journal()};
    std::unique_ptr<panelhost::GaugeDrawing> drawing;
};

TEST_F(DrawingTest, ASliderMovesByTokenTimesScaleRoundedHalfUp) {
    const struct {
        double x_value, y_value;
        panelhost::Scale scale;
        PIXPOINT top_left;
    } cases[] = {
        {0.0, 0.0, 1.0, {10, 20}},
        {0.0, 1.0, 1.0, {10, 20}},   // y 19.5 rounds up to 20
        {0.0, 3.0, 1.0, {10, 19}},   // 18.5 to 19
        {0.0, -1.0, 1.0, {10, 21}},  // 20.5 to 21
        {0.0, 40.0, 1.0, {10, 0}},
        {2.0, 0.0, 1.0, {11, 20}},   // x 10.5 to 11
        {-2.0, 0.0, 1.0, {10, 20}},  // 9.5 to 10
        {-3.0, 0.0, 1.0, {9, 20}},   // 9.25 to 9
        {0.0, 0.0, 2.0, {20, 40}},
        {0.0, 1.0, 2.0, {20, 39}},   // (20 - 0.5) times 2 is whole
        {1.0, 0.0, 0.5, {5, 10}},    // 10.25 times 0.5 is 5.125
        {1.0, 1.0, {2.0, 1.0}, {21, 20}},  // x 10.25 times 2 is 20.5, to 21; y 19.5 to 20
        {1.0, 1.0, {1.0, 2.0}, {10, 39}},  // x 10.25 to 10; y 19.5 times 2 is whole
    };
    records.children[0] = &records.slider.header;
    records.children[1] = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x_value << ", y " << c.y_value << ", scale " << c.scale.x << " by "
                                        << c.scale.y);
        const PIXPOINT top_left = panelhost::slider_top_left(records.slider, c.x_value, c.y_value, c.scale);
        EXPECT_EQ(top_left.x, c.top_left.x);
        EXPECT_EQ(top_left.y, c.top_left.y);

        // Drawn: the bar's top-left border pixel lies 3 right and 16 down of the top left
        // (at a smaller scale the border's rows are not among the rows drawn).
        if (c.scale.x < 1.0 || c.scale.y < 1.0) continue;
        host.tokens().set(21, c.x_value);
        host.tokens().set(20, c.y_value);
        const Pixels& frame = draw(c.scale);
        const int x = c.top_left.x + panelhost::pixel_position(3 * c.scale.x);
        const int y = c.top_left.y + panelhost::pixel_position(16 * c.scale.y);
        EXPECT_EQ(frame.at(x, y), bar_border) << show(frame.at(x, y));
        EXPECT_NE(frame.at(x - 1, y), bar_border);
        EXPECT_NE(frame.at(x, y - 1), bar_border);
        kill();
    }
}

TEST_F(DrawingTest, PureBlackIsNotDrawnWithTransparencyNearBlackAlways) {
    const Pixels alone = background_alone();
    for (const bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "with transparency" : "without transparency");
        records.first.header.image_flags = transparent ? image_flag::transparent : 0;
        const Pixels& frame = draw();
        // The stripes: red and near-black, both drawn, over the window x 22 to 45, y 5 to 15.
        int red = 0, dark = 0;
        for (int y = 5; y <= 15; ++y) {
            for (int x = 22; x <= 45; ++x) {
                red += frame.at(x, y) == stripe_red;
                dark += frame.at(x, y) == stripe_dark;
            }
        }
        EXPECT_EQ(red + dark, 24 * 11);
        EXPECT_GT(dark, 100);
        // The image's black surround, from (19, 2) on: the background shows through, or black
        // is drawn.
        for (const PIXPOINT p : {PIXPOINT{19, 2}, PIXPOINT{21, 4}, PIXPOINT{48, 31}, PIXPOINT{30, 20}}) {
            const Rgba expected = transparent ? alone.at(p.x, p.y) : rgb(0, 0, 0);
            EXPECT_EQ(frame.at(p.x, p.y), expected) << "(" << p.x << ", " << p.y << ") is " << show(frame.at(p.x, p.y));
        }
        kill();
    }
    // Where the background itself is pure black and nothing else draws, nothing is drawn.
    EXPECT_EQ(alone.at(0, 0), panelhost::nothing_drawn);
    EXPECT_EQ(alone.at(18, 0), panelhost::nothing_drawn);
}

TEST_F(DrawingTest, ChildrenAreDrawnInNextListOrder) {
    // The stripes image drawn opaque, black included, and the green bar at the same place.
    records.first.header.image_flags = 0;
    records.second.header.position = records.first.header.position;
    const PIXPOINT bar{19 + 3, 2 + 16};
    EXPECT_EQ(draw().at(bar.x, bar.y), bar_border) << "the bar, drawn last, lies over the stripes image";
    kill();
    std::swap(records.children[0], records.children[1]);
    EXPECT_EQ(draw().at(bar.x, bar.y), rgb(0, 0, 0)) << "the stripes image, drawn last, covers the bar";
}

TEST_F(DrawingTest, AnElementIsLeftOutWhileAFailureOnItsListHidesIt) {
    const Pixels alone = background_alone();
    records.children[1] = nullptr;  // the stripes image only
    const FAILURE_RECORD other_action[] = {
        {FailureSystem::panel_electrics, static_cast<FailureAction>(1)},
        {FailureSystem::none, FailureAction::none},
    };
    const struct {
        const char* what;
        const FAILURE_RECORD* list;
        bool fail;
        bool drawn;
    } cases[] = {
        {"electrics failed", electrics_hide, true, false},
        {"electrics working", electrics_hide, false, true},
        {"failed, but the list's action is another", other_action, true, true},
        {"failed, no failure list", nullptr, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        records.first.header.failure_record = c.list;
        if (c.fail) host.failures().fail(FailureSystem::panel_electrics);
        else host.failures().repair(FailureSystem::panel_electrics);
        const Pixels& frame = draw();
        EXPECT_EQ(frame.rgba == alone.rgba, !c.drawn);
        kill();
    }
}

TEST_F(DrawingTest, AtNightOnlyBrightElementsKeepTheirColours) {
    const Pixels day = draw();
    kill();
    records.second.header.image_flags |= image_flag::bright;
    const Pixels& night = draw(1.0, true);
    // The background and the stripes image are dimmed to half; the bright bar is not.
    const struct {
        PIXPOINT point;
        bool bright;
    } cases[] = {{{30, 40}, false}, {{2, 50}, false}, {{25, 8}, false}, {{38, 51}, true}, {{45, 55}, true}};
    for (const auto& c : cases) {
        const Rgba d = day.at(c.point.x, c.point.y), n = night.at(c.point.x, c.point.y);
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ") by day " << show(d) << ", by night " << show(n));
        const Rgba expected = c.bright ? d : Rgba{std::uint8_t(d.r / 2), std::uint8_t(d.g / 2), std::uint8_t(d.b / 2), 255};
        EXPECT_EQ(n, expected);
    }
    EXPECT_EQ(night.at(0, 0), panelhost::nothing_drawn);
}

TEST_F(DrawingTest, AtAScaleEveryPictureAndPositionScales) {
    const Pixels one = draw(1.0);
    kill();
    const Pixels& two = draw(2.0);
    ASSERT_EQ(two.width, 134);
    ASSERT_EQ(two.height, 136);
    EXPECT_EQ(records.root.image.final->dim.x, 134);
    EXPECT_EQ(records.root.image.final->dim.y, 136);
    EXPECT_EQ(gaugetest::first_pixel_not_repeating(two, one, 2, 2), "");
    kill();
    const Pixels& half = draw(0.5);
    EXPECT_EQ(half.width, 34);  // 33.5 rounds up
    EXPECT_EQ(half.height, 34);
    // The bar image at (35, 35) lands at (17.5, 17.5), rounded to (18, 18). Each pixel shows
    // the image pixel under its centre: column 1 shows the bar's left border (column 3).
    EXPECT_EQ(half.at(18 + 1, 18 + 9), bar_border) << show(half.at(19, 27));
    EXPECT_NE(half.at(18, 18 + 9), bar_border);
}

TEST_F(DrawingTest, StretchedOnOneAxisEveryPictureAndPositionStretchesOnThatAxisAlone) {
    const Pixels one = draw();
    kill();
    for (const panelhost::Scale scale : {panelhost::Scale(1.0, 2.0), panelhost::Scale(3.0, 1.0)}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale.x << " by " << scale.y);
        const Pixels& stretched = draw(scale);
        EXPECT_EQ(records.root.image.final->dim.x, 67 * scale.x);
        EXPECT_EQ(records.root.image.final->dim.y, 68 * scale.y);
        EXPECT_EQ(records.slider.image.final->dim.x, 30 * scale.x) << "a child's image record";
        EXPECT_EQ(records.slider.image.final->dim.y, 30 * scale.y);
        EXPECT_EQ(gaugetest::first_pixel_not_repeating(stretched, one, static_cast<int>(scale.x), static_cast<int>(scale.y)),
                  "");
        kill();
    }
}

// A needle of the bar image, pivoting on the bar's left end, over a four-point dial.
class NeedleTest : public DrawingTest {
  protected:
    void SetUp() override {
        needle.header.position = {33, 34};
        records.children[0] = &needle.header;
        records.children[1] = nullptr;
    }
    // Up at 0, right at 10, down at 20, left at 30, about (33, 34).
    NONLINEARITY table[4] = {
        {.point = {33, 0}, .value = 0.0},
        {.point = {66, 34}, .value = 10.0},
        {.point = {33, 60}, .value = 20.0},
        {.point = {0, 34}, .value = 30.0},
    };
    ELEMENT_NEEDLE needle{
        .header = {.element_type = ElementKind::needle, .resource_id = green_bar, .reference = {3, 21},
                   .image_flags = image_flag::transparent | image_flag::erase},
        .token = {.id = 61},
        .nonlinearity = table,
        .nonlinearity_entries = 4,
        .max_degrees_per_tick = 6,
    };
    double degrees() const { return tree.state(needle.header).as<panelhost::NeedleState>().degrees; }
    void update() { panelhost::call_module(host.journal(), "test update", [this] { tree.update(host.tokens()); }); }
};

TEST_F(NeedleTest, FromItsRestEveryUpdateTurnsTheNeedleByTheLargestTurnAtMost) {
    host.tokens().set(61, 15.0);
    tree.install(&records.root.header, module.handle(), 1.0);
    EXPECT_NEAR(degrees(), 0.0, 1e-9) << "at rest on the table's first point when installed";
    for (int update_number = 1; update_number <= 22; ++update_number) {
        update();
        ASSERT_NEAR(degrees(), 6.0 * update_number, 1e-9) << "update " << update_number;
        ASSERT_FALSE(tree.settled());
    }
    update();
    EXPECT_NEAR(degrees(), 135.0, 1e-9) << "the last step is the rest of the way";
    EXPECT_TRUE(tree.settled());
    tree.kill();
    draw();
    EXPECT_NEAR(degrees(), 135.0, 1e-9) << "drawn once settled";
    host.tokens().set(61, 0.0);
    const double expected[] = {129.0, 123.0, 117.0};
    for (double step : expected) {
        update();
        EXPECT_NEAR(degrees(), step, 1e-9);
    }
    host.tokens().set(61, 29.0);  // 261 degrees: the shorter way from 117 is clockwise
    update();
    EXPECT_NEAR(degrees(), 123.0, 1e-9);
    kill();
    // A new install places it anew.
    host.tokens().set(61, 0.0);
    draw();
    EXPECT_NEAR(degrees(), 0.0, 1e-9);
}

TEST_F(NeedleTest, TheNeedleIsDrawnAlongItsAngleFromThePivot) {
    // Turned to 90 degrees (right), the bar image lies as it is, its pivot (3, 21) on
    // (33, 34); turned to 180 (down), it points down from the pivot.
    host.tokens().set(61, 10.0);
    const Pixels& right = draw();
    EXPECT_EQ(right.at(33, 34 - 5), bar_border) << "the bar's top border, 5 rows above its pivot row";
    EXPECT_EQ(right.at(33 + 23, 34 + 5), bar_border) << "its bottom-right corner";
    kill();
    host.tokens().set(61, 20.0);
    const Pixels& down = draw();
    EXPECT_EQ(down.at(33 + 5, 34), bar_border) << "the top border turned down lies 5 columns right of the pivot";
    EXPECT_EQ(down.at(33 - 5, 34 + 23), bar_border) << "the bottom-right corner turned";
}

TEST_F(NeedleTest, StretchedTheNeedleIsTurnedInGaugePixelsThenStretched) {
    // Pointing right, unturned, the bar's middle row (image row 21, the pivot's) lies along
    // gauge row 34 from the pivot: image pixel (3 + k, 21) at gauge pixel (33 + k, 34).
    host.tokens().set(61, 10.0);
    const Pixels unturned = draw();
    kill();
    const struct {
        double value, degrees;
    } angles[] = {{5.0, 45.0}, {25.0, 225.0}};
    for (const panelhost::Scale scale : {panelhost::Scale(1.0, 2.0), panelhost::Scale(2.0, 1.0)}) {
        for (const auto& angle : angles) {
            SCOPED_TRACE(testing::Message() << "scale " << scale.x << " by " << scale.y << ", " << angle.degrees << " degrees");
            // The picture without the needle, for what lies beyond its tip.
            needle.header.failure_record = electrics_hide;
            host.failures().fail(FailureSystem::panel_electrics);
            const Pixels without = draw(scale);
            kill();
            host.failures().repair(FailureSystem::panel_electrics);
            host.tokens().set(61, angle.value);
            const Pixels& frame = draw(scale);
            // k pixels from the pivot's centre along the needle in gauge pixels, then
            // stretched. From k 2 to 21 every image pixel near the middle row is the bar's
            // inside, so a drawn pixel's centre a little off the row still shows it.
            const double radians = angle.degrees * std::numbers::pi / 180.0;
            const auto drawn_at = [&](int k) {
                return PIXPOINT{static_cast<std::int32_t>(std::floor((33.5 + k * std::sin(radians)) * scale.x)),
                                static_cast<std::int32_t>(std::floor((34.5 - k * std::cos(radians)) * scale.y))};
            };
            for (int k = 2; k <= 21; ++k) {
                const PIXPOINT at = drawn_at(k);
                ASSERT_EQ(frame.at(at.x, at.y), unturned.at(33 + k, 34))
                    << k << " along: " << gaugetest::describe_pixel(frame, at.x, at.y);
            }
            // Past the tip (the bar ends at image x 26, k 23) the needle draws nothing.
            for (const int k : {26, 28}) {
                const PIXPOINT at = drawn_at(k);
                EXPECT_EQ(frame.at(at.x, at.y), without.at(at.x, at.y)) << k << " along";
            }
            kill();
        }
    }
}

// The string's box on a record made here.
ELEMENT_STRING readout(std::uint32_t image_flags) {
    ELEMENT_STRING string{
        .header = {.element_type = ElementKind::string, .resource_id = no_bitmap, .image_flags = image_flags},
        .box = {81, 40},
        .text_color = 0xffffff,
        .background_color = 0x00302010,  // RGB 16, 32, 48
        .font_weight = 400,
        .char_set = 1,
        .draw_text_flags = 0x25,
        .max_characters = 3,
    };
    std::strcpy(string.font_face, "Courier New");
    return string;
}

// The box around the pixels of `colour`, inclusive; right -1 where there are none.
struct Extent {
    int left, top, right, bottom;
};
Extent extent_of(const Pixels& picture, Rgba colour) {
    Extent extent{picture.width, picture.height, -1, -1};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y) != colour) continue;
            extent = {std::min(extent.left, x), std::min(extent.top, y), std::max(extent.right, x),
                      std::max(extent.bottom, y)};
        }
    }
    return extent;
}

TEST(TextBox, TheTextIsDrawnInOneColourOverTheBackgroundAndCentred) {
    const Rgba white = rgb(255, 255, 255), background_colour = rgb(16, 32, 48);
    const struct {
        const char* what;
        std::uint32_t flags;
        bool night;
        panelhost::Scale scale;
        Rgba text, behind;
    } cases[] = {
        {"plain", image_flag::bright, false, 1.0, white, background_colour},
        {"at night, not bright", 0, true, 1.0, rgb(127, 127, 127), rgb(8, 16, 24)},
        {"at night, bright", image_flag::bright, true, 1.0, white, background_colour},
        {"at scale 2", image_flag::bright, false, 2.0, white, background_colour},
        {"stretched twice as wide", image_flag::bright, false, {2.0, 1.0}, white, background_colour},
        {"stretched twice as high", image_flag::bright, false, {1.0, 2.0}, white, background_colour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ELEMENT_STRING string = readout(c.flags);
        panelhost::TextBox box(string, c.scale);
        const Pixels& picture = box.picture("330", c.night).image();
        ASSERT_EQ(picture.width, 81 * c.scale.x);
        ASSERT_EQ(picture.height, 40 * c.scale.y);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const Rgba pixel = picture.at(x, y);
                ASSERT_TRUE(pixel == c.text || pixel == c.behind) << "(" << x << ", " << y << ") is " << show(pixel);
            }
        }
        const Extent text = extent_of(picture, c.text);
        ASSERT_GE(text.right, 0) << "no text drawn";
        EXPECT_GT(text.right - text.left, picture.width / 3) << "three characters across";
        EXPECT_NEAR((text.left + text.right) / 2.0, picture.width / 2.0, 3 * c.scale.x) << "centred across";
        EXPECT_NEAR((text.top + text.bottom) / 2.0, picture.height / 2.0, 4 * c.scale.y) << "centred down";
    }
}

TEST(TextBox, StretchedTheTextIsWiderOrHigherByItsAxissScale) {
    const ELEMENT_STRING string = readout(image_flag::bright);
    const auto text_size = [&](panelhost::Scale scale) {
        panelhost::TextBox box(string, scale);
        const Extent text = extent_of(box.picture("330", false).image(), rgb(255, 255, 255));
        return std::pair{text.right - text.left + 1, text.bottom - text.top + 1};
    };
    const auto [plain_width, plain_height] = text_size(1.0);
    ASSERT_GT(plain_width, 0);
    const struct {
        panelhost::Scale scale;
    } cases[] = {{{2.0, 1.0}}, {{1.0, 2.0}}, {{3.0, 1.5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale.x << " by " << c.scale.y);
        const auto [width, height] = text_size(c.scale);
        // Glyphs are drawn anew at each size, not enlarged: near the scale, not exactly it.
        EXPECT_NEAR(double(width) / plain_width, c.scale.x, 0.2 * c.scale.x) << width << " wide, plain " << plain_width;
        EXPECT_NEAR(double(height) / plain_height, c.scale.y, 0.2 * c.scale.y) << height << " high, plain " << plain_height;
    }
}

TEST(TextBox, WithTransparencyThePureBlackBackgroundIsNotDrawn) {
    ELEMENT_STRING string = readout(image_flag::transparent | image_flag::bright);
    string.background_color = 0;
    panelhost::TextBox box(string, 1.0);
    const Pixels& picture = box.picture("120", false).image();
    int text = 0, nothing = 0;
    for (const Rgba& pixel : picture.rgba) {
        text += pixel == rgb(255, 255, 255);
        nothing += pixel == panelhost::nothing_drawn;
    }
    EXPECT_GT(text, 50);
    EXPECT_EQ(text + nothing, 81 * 40) << "every pixel is the text colour or not drawn";
    // A changed text is drawn anew; the same text again gives the same picture.
    const Pixels other = box.picture("007", false).image();
    EXPECT_NE(other.rgba, picture.rgba);
    EXPECT_EQ(box.picture("120", false).image().rgba, picture.rgba);
}

}  // namespace
