// What the viewer asks of the run session beyond a run: a session that keeps only the
// latest key events still hands every key event to its aircraft, and a held drag lasts
// while its own gauge is open, whichever other gauge closes; and how a session places and
// composes a panel window: a gauge's drawn width and height, the window's background
// picture, and the name written in a closed gauge's mark.
#include <gtest/gtest.h>

#include "base/error.h"
#include "pixels.h"
#include "printers.h"
#include "elements/drawing.h"
#include "run/composition.h"
#include "run/session.h"
#include "view/opening.h"
#include "viewed_files.h"

namespace {

using gaugetest::rgb;
using panelhost::PixelBox;
using panelhost::Pixels;
using panelhost::Rgba;

// The viewer's session keeps the latest key events for its side panel and nothing of the
// journal, however long it runs; every key event still reaches the aircraft.
TEST(LiveSession, ItKeepsTheLatestKeyEventsAndEveryOneReachesTheAircraft) {
    const gaugeview::Shown lamps{.request = viewer_test::module_request("wheellamps")};
    const gaugeview::Opened opened = gaugeview::open_session(lamps, {.scale = 1, .night = false, .electrics_failed = false}, nullptr);
    ASSERT_TRUE(opened.session) << opened.error.value_or("");
    panelhost::Session& session = *opened.session;
    constexpr int clicks = 3 * gaugeview::key_events_listed;
    for (int click = 1; click <= clicks; ++click) {
        SCOPED_TRACE("click " + std::to_string(click));
        session.click({30, 30});
        session.frame();
        EXPECT_TRUE(session.host().journal().calls().empty());
        EXPECT_TRUE(session.host().journal().key_events().empty());
        EXPECT_EQ(session.host().journal().key_events_recorded(), static_cast<std::uint64_t>(click));
        EXPECT_EQ(session.key_events().size(), std::min<std::size_t>(click, gaugeview::key_events_listed));
        EXPECT_EQ(session.key_events_met(), static_cast<std::uint64_t>(click));
        EXPECT_EQ(session.key_events().back().frame, static_cast<std::uint32_t>(click - 1)) << "the latest kept";
        EXPECT_EQ(session.aircraft().state().gear_down, click % 2 == 1);
    }
    session.kill();
    session.unload();
}

TEST(LiveSession, AHeldDragGoesOnWhenAnotherGaugeCloses) {
    panelhost::Session session;
    session.set_on_misuse(panelhost::OnMisuse::close_gauge);
    // The fixture, which misuses the host at an update some frames in, placed before the
    // quadrant: closing it moves the quadrant's place in the session.
    session.open({.module = viewer_test::fixture_path("misusing_update"), .gauge = "malformed", .width_px = 16});
    const panelhost::Gauge& quadrant =
        session.open({.module = viewer_test::module_path("powerquad"), .position = {30, 10}, .width_px = 167});
    session.install();
    const PIXPOINT power_column_top{70, 20};
    const panelhost::Session::MouseOutcome began = session.drag(power_column_top);
    ASSERT_NE(began.action.kind, panelhost::MouseAction::Kind::nothing);
    const panelhost::Session::HeldDrag held(began);
    for (int frame = 0; frame < 100 && session.closed().empty(); ++frame) session.frame();
    ASSERT_EQ(session.closed().size(), 1u);
    ASSERT_EQ(session.gauges().size(), 1u);

    const panelhost::Session::MouseOutcome moved = session.drag_on(held, {70, 60});
    EXPECT_EQ(moved.action.kind, began.action.kind);
    EXPECT_EQ(moved.action.area, began.action.area);
    ASSERT_NE(moved.target.placed, nullptr);
    EXPECT_EQ(moved.target.placed->gauge, &quadrant);
    EXPECT_EQ(moved.target.gauge_point.x, 40);
    EXPECT_EQ(moved.target.gauge_point.y, 50);
    session.kill();
    session.unload();
}

TEST(PanelSession, AGaugesDrawnWidthAndHeightSetItsScaleOnEachAxis) {
    // The lamps' background is 67 x 68.
    const struct {
        const char* what;
        std::optional<std::int32_t> width_px, height_px;
        double scale;
        panelhost::Scale expected;
    } cases[] = {
        {"width and height", 67, 136, 1.0, {1.0, 2.0}},
        {"both about halved", 33, 34, 1.0, {33.0 / 67, 0.5}},
        {"the width alone", 134, std::nullopt, 3.0, 2.0},
        {"neither", std::nullopt, std::nullopt, 3.0, 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        panelhost::Session session;
        const panelhost::Gauge& gauge = session.open(
            {.module = viewer_test::module_path("wheellamps"), .width_px = c.width_px, .height_px = c.height_px, .scale = c.scale});
        EXPECT_EQ(gauge.scale().x, c.expected.x);
        EXPECT_EQ(gauge.scale().y, c.expected.y);
        session.install();
        const Pixels& window = session.frame();
        EXPECT_EQ(window.width, panelhost::scaled_size(67, c.expected.x));
        EXPECT_EQ(window.height, panelhost::scaled_size(68, c.expected.y));
        session.kill();
        session.unload();
    }
    panelhost::Session session;
    EXPECT_THROW(session.open({.module = viewer_test::module_path("wheellamps"), .height_px = 136}), panelhost::HostError)
        << "a height without a width";
}

// A 4 x 3 picture of twelve colours, pure black at (1, 1) and near-black at (2, 1).
Pixels twelve_colours() {
    Pixels picture = panelhost::blank_picture(4, 3);
    for (std::size_t i = 0; i < picture.rgba.size(); ++i) {
        picture.rgba[i] = rgb(std::uint8_t(20 * i + 10), std::uint8_t(200 - 10 * i), 90);
    }
    picture.rgba[1 * 4 + 1] = rgb(0, 0, 0);
    picture.rgba[1 * 4 + 2] = rgb(1, 0, 0);
    return picture;
}

TEST(PanelSession, TheBackgroundPictureIsStretchedOverTheWindowItsPureBlackSeeThrough) {
    const Pixels picture = twelve_colours();
    // As each of its pixels shows in the window: pure black transparent, whatever the colour.
    Pixels shown = picture;
    shown.rgba[1 * 4 + 1] = panelhost::nothing_drawn;
    // Stretched 5 times across and 15 down; the lamps over its bottom row.
    const PIXPOINT lamps_at{0, 30};
    panelhost::Session session(
        {.size_px = PIXPOINT{20, 45}, .background = rgb(40, 40, 48), .background_picture = picture});
    session.open({.module = viewer_test::module_path("wheellamps"), .position = lamps_at, .width_px = 14, .height_px = 15});
    session.install();
    session.frame();
    for (const bool night : {false, true}) {
        SCOPED_TRACE(night ? "by night" : "by day");
        session.set_night(night);
        const Pixels& window = session.compose();
        ASSERT_EQ(window.width, 20);
        ASSERT_EQ(window.height, 45);
        const Pixels expected = night ? panelhost::dimmed(shown) : shown;
        const Pixels& lamps = session.gauges()[0].gauge->picture();
        ASSERT_EQ(lamps.at(0, 0), panelhost::nothing_drawn) << "the lamps' corner is not drawn";
        // The gauge where it draws, the picture elsewhere.
        std::string first_wrong;
        for (std::int32_t y = 0; y < window.height && first_wrong.empty(); ++y) {
            for (std::int32_t x = 0; x < window.width && first_wrong.empty(); ++x) {
                const std::int32_t gx = x - lamps_at.x, gy = y - lamps_at.y;
                const bool on_lamps = gx >= 0 && gy >= 0 && gx < lamps.width && gy < lamps.height && lamps.at(gx, gy).a != 0;
                const Rgba wanted = on_lamps ? lamps.at(gx, gy) : expected.at(x / 5, y / 15);
                if (window.at(x, y) != wanted) first_wrong = gaugetest::describe_pixel(window, x, y);
            }
        }
        EXPECT_EQ(first_wrong, "");
        EXPECT_EQ(window.at(7, 20), panelhost::nothing_drawn) << "pure black";
        EXPECT_EQ(window.at(12, 20), night ? rgb(0, 0, 0) : rgb(1, 0, 0)) << "near-black is drawn";
    }
    session.kill();
    session.unload();
}

// The window's picture as a whole compose makes it on the colour, each open gauge drawn afresh from its
// element tree as its last update left it, the closed gauges marked over them.
Pixels composed_whole(panelhost::Session& session, Rgba background) {
    std::vector<std::unique_ptr<panelhost::GaugeDrawing>> drawings;
    std::vector<panelhost::Composition::Layer> layers;
    for (const panelhost::Session::Placed& placed : session.gauges()) {
        const panelhost::Gauge& gauge = *placed.gauge;
        panelhost::GaugeDrawing& drawing =
            *drawings.emplace_back(std::make_unique<panelhost::GaugeDrawing>(gauge.elements(), gauge.scale()));
        drawing.plot(gauge.elements(), session.host().failures(), gauge.night());
        layers.push_back({.picture = &drawing.frame(), .number = drawing.frame_number(), .position = placed.position});
    }
    std::vector<std::unique_ptr<panelhost::ClosedMark>> closed_marks;
    std::vector<panelhost::Composition::Mark> marks;
    for (const panelhost::Session::ClosedGauge& closed : session.closed()) {
        closed_marks.push_back(std::make_unique<panelhost::ClosedMark>(closed.size_px, closed.gauge));
        marks.push_back({.mark = closed_marks.back().get(), .position = closed.position, .size_px = closed.size_px});
    }
    Pixels picture;
    panelhost::Composition().compose(picture, session.size_px(), {.colour = background}, layers, marks);
    return picture;
}

// Over a run where a few of the gauges change at a time, some lying over others, the picture
// composed anew from the last is at every frame the one a whole compose makes: the lamps and
// the handle as the gear goes down, the needle while it turns, a gauge closed for misuse
// (its mark over two others), a gauge moved, the night, the panel's electrics failed.
TEST(PanelSession, AWindowComposedAgainIsTheWindowComposedWhole) {
    const Rgba background = rgb(40, 40, 48);
    panelhost::Session session({.background = background});
    session.set_on_misuse(panelhost::OnMisuse::close_gauge);
    session.open({.module = viewer_test::module_path("wheellamps"), .position = {0, 0}, .width_px = 67});
    session.open({.module = viewer_test::module_path("wheelhandle"), .position = {50, 20}, .width_px = 15});
    session.open({.module = viewer_test::module_path("speeddial"), .position = {60, 0}, .width_px = 151});
    // Misuses the host some frames in, over the lamps and the handle.
    session.open({.module = viewer_test::fixture_path("misusing_update"), .gauge = "malformed", .position = {40, 40},
                  .width_px = 16});
    const panelhost::Gauge& selector =
        session.open({.module = viewer_test::module_path("splitswitch"), .position = {0, 70}, .width_px = 31});
    session.install();
    session.aircraft().fly_airspeed({{0.0, 0.0}, {1.0, 150.0}});
    bool composed_in_part = false;
    for (int frame = 0; frame < 60; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        if (frame == 3) session.click({30, 30});  // the gear down
        if (frame == 40) session.move(selector, {10, 75});
        const bool night = frame >= 45;
        session.set_night(night);
        if (frame == 50) session.fail(FailureSystem::panel_electrics);
        const Pixels& picture = session.frame();
        const Pixels whole = composed_whole(session, night ? panelhost::dimmed(background) : background);
        ASSERT_EQ(gaugetest::first_pixel_not_repeating(picture, whole, 1, 1), "");
        const PixelBox window{0, 0, picture.width, picture.height};
        const std::span<const PixelBox> painted = session.painted().boxes;
        if (painted.size() != 1 || painted.front() != window) composed_in_part = true;
    }
    EXPECT_EQ(session.closed().size(), 1u) << "the misusing gauge closed";
    EXPECT_TRUE(composed_in_part);
    session.kill();
    session.unload();
}

TEST(PanelSession, AClosedGaugesMarkWritesItsNameWhereTheBoxHoldsIt) {
    const struct {
        PIXPOINT size;
        bool named;
    } cases[] = {
        {{120, 40}, true},
        {{28, 16}, true},   // a band 24 wide and 12 high: the least
        {{27, 16}, false},  // one pixel too narrow
        {{28, 15}, false},  // one pixel too low
        {{20, 14}, false},
    };
    const PIXPOINT at{10, 6};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
        panelhost::Session session({.size_px = PIXPOINT{160, 60}, .background = rgb(40, 40, 48)});
        session.mark_unopened({.gauge = "nothere!gauge", .position = at, .size_px = c.size, .error = "not found"});
        const Pixels& window = session.compose();
        // The name's band: a pixel in from the outline on each side, 12 high in the middle.
        const gaugetest::Rect band{at.x + 2, at.y + (c.size.y - 12) / 2, at.x + c.size.x - 3, at.y + (c.size.y - 12) / 2 + 11};
        int letters = 0;
        for (std::int32_t y = 0; y < window.height; ++y) {
            for (std::int32_t x = 0; x < window.width; ++x) {
                if (window.at(x, y) != panelhost::closed_mark_name) continue;
                ++letters;
                EXPECT_TRUE(band.contains(x, y)) << "a letter's pixel outside the band: (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(letters > 0, c.named) << letters << " pixels of letters";
        // The mark is as it was around the name: red corners and edge, dark fill.
        const PIXPOINT last{at.x + c.size.x - 1, at.y + c.size.y - 1};
        for (const PIXPOINT red : {at, PIXPOINT{last.x, at.y}, PIXPOINT{at.x, last.y}, last, PIXPOINT{at.x + 5, at.y}}) {
            EXPECT_EQ(window.at(red.x, red.y), panelhost::closed_mark_red) << red.x << ", " << red.y;
        }
        EXPECT_EQ(window.at(at.x + c.size.x / 2, at.y + 1), panelhost::closed_mark_fill);
    }
}

}  // namespace
