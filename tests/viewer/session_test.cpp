// What the viewer asks of the run session beyond a run: a session that keeps only the
// latest key events still hands every key event to its aircraft, and a held drag lasts
// while its own gauge is open, whichever other gauge closes.
#include <gtest/gtest.h>

#include "run/session.h"
#include "view/opening.h"
#include "viewed_files.h"

namespace {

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

}  // namespace
