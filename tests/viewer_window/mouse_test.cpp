// The button over the window: a click acts once and its key event reaches the aircraft,
// whose gear the gauges then follow frame by frame; a held drag keeps the pointer, captured,
// wherever it goes, and ends when the button is let go or the capture is lost.
#include <gtest/gtest.h>

#include "window_driver.h"

namespace viewer_window {
namespace {

constexpr POINT handle_area{7, 40};

TEST(ViewerWindowMouse, ClickSendsTheHandlesKeyEventOnce) {
    WindowDriver driver("wheelhandle");
    driver.frames(2);
    ASSERT_TRUE(driver.viewer().side_panel().key_events.empty()) << describe(driver.viewer().side_panel().key_events);
    driver.click(handle_area);
    const auto events = driver.viewer().side_panel().key_events;
    ASSERT_EQ(events.size(), 1u) << describe(events);
    EXPECT_NE(events[0].value.find("0x10022"), std::string::npos) << describe(events);
    EXPECT_EQ(GetCapture(), nullptr) << "the capture ends with the button";
    EXPECT_FALSE(driver.viewer().dragging());
}

TEST(ViewerWindowMouse, GearFollowsTheClickFrameByFrame) {
    WindowDriver driver("wheelhandle");
    driver.frames(2);
    const std::string handle_before = side_value(driver.viewer().side_panel().aircraft, "handle");
    const panelhost::Pixels picture_before = driver.shown_picture();
    driver.click(handle_area);
    driver.frames(1);
    EXPECT_NE(side_value(driver.viewer().side_panel().aircraft, "handle"), handle_before);
    EXPECT_NE(driver.shown_picture().rgba, picture_before.rgba) << "the handle is drawn down";
    // The legs travel over seconds: the aircraft's state moves on with the frames.
    const auto soon = driver.viewer().side_panel().aircraft;
    driver.frames(18);
    const auto later = driver.viewer().side_panel().aircraft;
    EXPECT_NE(describe(later), describe(soon)) << "soon:\n" << describe(soon) << "later:\n" << describe(later);
}

TEST(ViewerWindowMouse, ClickOutsideThePictureReachesNoGauge) {
    WindowDriver driver("wheelhandle");
    const RECT side = driver.window().layout().side_panel;
    driver.click({side.left + 10, side.top + 30});
    EXPECT_TRUE(driver.viewer().side_panel().key_events.empty()) << describe(driver.viewer().side_panel().key_events);
    EXPECT_EQ(GetCapture(), nullptr);
}

// A lever of the quadrant, dragged from inside its column to far above the window and then
// far below it: the pointer stays captured and the lever follows it to each end.
TEST(ViewerWindowMouse, HeldDragIsCapturedOutsideTheWindow) {
    WindowDriver driver("powerquad");
    const auto tokens = [&] { return describe(driver.viewer().side_panel().tokens); };
    driver.press({87, 300});
    ASSERT_TRUE(driver.viewer().dragging());
    EXPECT_EQ(GetCapture(), driver.handle());
    driver.frames(2);
    const std::string at_start = tokens();

    const SIZE client = driver.client_size();
    const POINT above{87, -400}, far_left_above{-300, -900}, below{client.cx + 50, client.cy + 400};
    std::string at_each[3];
    int i = 0;
    for (const POINT outside : {above, far_left_above, below}) {
        SCOPED_TRACE("pointer at " + std::to_string(outside.x) + ", " + std::to_string(outside.y));
        driver.move_to(outside);
        driver.frames(2);
        EXPECT_TRUE(driver.viewer().dragging());
        EXPECT_EQ(GetCapture(), driver.handle());
        at_each[i++] = tokens();
    }
    EXPECT_NE(at_each[0], at_start) << "the lever followed the pointer above the window";
    EXPECT_EQ(at_each[1], at_each[0]) << "further out above, the lever stays at its end";
    EXPECT_NE(at_each[2], at_each[1]) << "the lever followed the pointer below the window";

    driver.release(below);
    EXPECT_FALSE(driver.viewer().dragging());
    EXPECT_EQ(GetCapture(), nullptr);
    driver.move_to({87, 10});
    driver.frames(2);
    EXPECT_EQ(tokens(), at_each[2]) << "a move without the button drags nothing";
}

TEST(ViewerWindowMouse, LosingTheCaptureEndsTheDrag) {
    WindowDriver driver("powerquad");
    driver.press({87, 300});
    ASSERT_TRUE(driver.viewer().dragging());
    ReleaseCapture();  // as when another window takes the pointer
    EXPECT_FALSE(driver.viewer().dragging());
    driver.frames(2);
    const std::string tokens = describe(driver.viewer().side_panel().tokens);
    driver.move_to({87, 10});
    driver.frames(2);
    EXPECT_EQ(describe(driver.viewer().side_panel().tokens), tokens) << "the drag ended with the capture";
}

}  // namespace
}  // namespace viewer_window
