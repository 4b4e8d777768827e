// What the viewer asks of the run session beyond a run: a session that forgets its journal
// as it goes still hands every key event to its aircraft, and a held drag lasts while its
// own gauge is open, whichever other gauge closes.
#include <gtest/gtest.h>

#include "run/session.h"
#include "viewed_files.h"

namespace {

TEST(LiveSession, ForgettingTheJournalKeepsEveryKeyEventForTheAircraft) {
    panelhost::Session session;
    session.open({.module = viewer_test::module_path("wheellamps")});
    session.install();
    for (int click = 1; click <= 3; ++click) {
        SCOPED_TRACE("click " + std::to_string(click));
        session.click({30, 30});
        session.frame();
        session.forget_journal();
        EXPECT_TRUE(session.host().journal().calls().empty());
        EXPECT_TRUE(session.host().journal().key_events().empty());
        EXPECT_EQ(session.key_events().size(), static_cast<std::size_t>(click));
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
