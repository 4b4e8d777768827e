// The pointer over the window: the cursor it sets over each kind of mouse area, the
// viewer's own arrows, and the tooltip that names the area's help id and action.
#include <gtest/gtest.h>

#include "cursors.h"
#include "window_driver.h"

namespace viewer_window {
namespace {

// With no module given, LoadCursorA returns the shared system cursor, the same handle at each
// call. Handles can therefore be compared directly, and they must not be destroyed.
HCURSOR system(LPCSTR name) { return LoadCursorA(nullptr, name); }

struct Hotspot {
    DWORD x, y;
};

// GetIconInfo makes new bitmaps that the caller has to delete. The colour one is null for a black
// and white cursor, hence the tests. If the call fails, info stays zeroed: nothing is deleted and
// the hot spot reads 0, 0.
Hotspot hotspot_of(HCURSOR cursor) {
    ICONINFO info{};
    EXPECT_TRUE(GetIconInfo(cursor, &info));
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return {info.xHotspot, info.yHotspot};
}

TEST(ViewerWindowPointer, CursorOverEachKindOfArea) {
    // The two splitswitch points differ only in x, 7 and 23, so they show that the cursor follows
    // the area under the pointer and not the gauge as a whole.
    const struct {
        const char* module;
        POINT point;
        LPCSTR system_cursor;  // none: the viewer's own down arrow
        const char* what;
    } cases[] = {
        {"wheelhandle", {7, 40}, IDC_HAND, "the handle's click area: hand"},
        {"splitswitch", {23, 14}, IDC_UPARROW, "the selector's right half: up arrow"},
        {"splitswitch", {7, 14}, nullptr, "the selector's left half: down arrow"},
        {"speeddial", {150, 150}, IDC_ARROW, "the dial's help area, cursor none: system arrow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.module) + ", " + c.what);
        WindowDriver driver(c.module);
        const HCURSOR shown = driver.cursor_at(c.point);
        if (c.system_cursor) {
            EXPECT_EQ(shown, system(c.system_cursor));
        } else {
            EXPECT_EQ(shown, gaugeview::cursor_for(Cursor::down_arrow));
            // The line above alone would also pass if cursor_for fell back to a system cursor for
            // this code, since both sides would then be the same handle.
            for (LPCSTR name : {IDC_ARROW, IDC_UPARROW, IDC_HAND, IDC_CROSS}) EXPECT_NE(shown, system(name));
        }
    }
}

TEST(ViewerWindowPointer, OutsideThePictureTheSystemArrow) {
    WindowDriver driver("wheelhandle");
    // Taken from the layout because the side panel's left edge moves with the width of the
    // picture.
    const RECT side = driver.window().layout().side_panel;
    EXPECT_EQ(driver.cursor_at({side.left + 20, side.top + 40}), system(IDC_ARROW));
}

// The arrows Windows lacks are the viewer's own: each a cursor of its own, 32 pixels square,
// whose hot spot is its tip, at the middle of the edge it points to.
TEST(ViewerWindowPointer, OwnArrowsHaveTheirTipAtTheEdgeTheyPointTo) {
    // Each flag is checked both ways, so an arrow must be near its own edge and away from the
    // others. In 32 pixels, "near" is the outer quarter: for the down arrow y must be above 24,
    // while x has to lie from 8 to 24, around the middle.
    const struct {
        Cursor cursor;
        bool tip_at_bottom, tip_at_left, tip_at_right;
    } arrows[] = {
        {Cursor::down_arrow, true, false, false},
        {Cursor::left_arrow, false, true, false},
        {Cursor::right_arrow, false, false, true},
    };
    for (const auto& arrow : arrows) {
        SCOPED_TRACE("cursor code " + std::to_string(static_cast<int>(arrow.cursor)));
        const HCURSOR cursor = gaugeview::cursor_for(arrow.cursor);
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(gaugeview::cursor_for(arrow.cursor), cursor) << "made once, not at every look";
        const Hotspot hot = hotspot_of(cursor);
        EXPECT_EQ(hot.y > 24, arrow.tip_at_bottom) << "hot spot " << hot.x << ", " << hot.y;
        EXPECT_EQ(hot.x < 8, arrow.tip_at_left) << "hot spot " << hot.x << ", " << hot.y;
        EXPECT_EQ(hot.x > 24, arrow.tip_at_right) << "hot spot " << hot.x << ", " << hot.y;
    }
    // Guards against one handle being kept for several codes.
    EXPECT_NE(gaugeview::cursor_for(Cursor::left_arrow), gaugeview::cursor_for(Cursor::right_arrow));
}

TEST(ViewerWindowPointer, SystemCursorsForTheOtherCodes) {
    // The cast makes a value that has no name in the enum. It must give the plain arrow and not a
    // null handle, which would leave the pointer without a cursor.
    const struct {
        Cursor cursor;
        LPCSTR expected;
    } cases[] = {
        {Cursor::none, IDC_ARROW},     {Cursor::normal, IDC_ARROW},
        {Cursor::up_arrow, IDC_UPARROW}, {Cursor::hand, IDC_HAND},
        {Cursor::crosshair, IDC_CROSS}, {static_cast<Cursor>(77), IDC_ARROW},  // a code the host does not know
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("cursor code " + std::to_string(static_cast<int>(c.cursor)));
        EXPECT_EQ(gaugeview::cursor_for(c.cursor), system(c.expected));
    }
}

TEST(ViewerWindowPointer, TooltipNamesTheAreaUnderThePointer) {
    WindowDriver driver("splitswitch");
    driver.move_to({7, 14});
    const std::string left = driver.window().tooltip_text();
    EXPECT_NE(left.find("0xa106"), std::string::npos) << left;
    // The window must show the viewer's text for that point unchanged.
    EXPECT_EQ(left, driver.viewer().pointer_at({7, 14}).tooltip);

    // Moves straight from one area to the other, so the text has to be replaced without the
    // pointer leaving the picture first.
    driver.move_to({23, 14});
    EXPECT_EQ(driver.window().tooltip_text(), driver.viewer().pointer_at({23, 14}).tooltip);

    const RECT side = driver.window().layout().side_panel;
    // The last move left a tooltip set, so the empty text below shows that it is cleared and not
    // merely absent from the start.
    driver.move_to({side.left + 20, 40});
    EXPECT_EQ(driver.window().tooltip_text(), "") << "off the picture, no tooltip";
}

TEST(ViewerWindowPointer, TooltipOfTheHandleSaysWhatAClickSends) {
    WindowDriver driver("wheelhandle");
    driver.move_to({7, 40});
    const std::string tip = driver.window().tooltip_text();
    // The first number is the area's help id, the second the key event that a click on the handle
    // sends.
    EXPECT_NE(tip.find("0xab30"), std::string::npos) << tip;
    EXPECT_NE(tip.find("0x10022"), std::string::npos) << tip;
}

}  // namespace
}  // namespace viewer_window
