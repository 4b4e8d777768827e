// A panel of several windows in the window: the Window menu lists them, the one shown
// ticked, and Shift+1 to Shift+9 show them as the simulator's window keys do, one aircraft
// going on through them all; the background's pure black shows the window's backdrop; a side
// panel longer than the window scrolls with the mouse wheel.
#include <gtest/gtest.h>

#include "commands.h"
#include "layout.h"
#include "printers.h"
#include "scratch_folder.h"
#include "text_drawing.h"
#include "window_driver.h"

namespace viewer_window {
namespace {

namespace two_windows = viewer_test::two_windows;

// Found by place, not by name: the Window menu must stay the last in the bar.
HMENU window_menu(const WindowDriver& driver) {
    const HMENU bar = GetMenu(driver.handle());
    return GetSubMenu(bar, GetMenuItemCount(bar) - 1);
}

struct MenuItem {
    std::string text;
    UINT identifier;
    bool checked;
    bool grayed;
};
// Reads the items by position, so they come in the order shown. The text keeps its & and the tab
// before the shortcut, and the identifier is what choosing the item sends in WM_COMMAND.
std::vector<MenuItem> items_of(HMENU menu) {
    std::vector<MenuItem> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128];
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
        items.push_back({text, GetMenuItemID(menu, i), (state & MF_CHECKED) != 0, (state & MF_GRAYED) != 0});
    }
    return items;
}

std::string window_title(const WindowDriver& driver) {
    char title[256];
    GetWindowTextA(driver.handle(), title, sizeof title);
    return title;
}

bool says(const std::string& status, const std::string& part) { return status.find(part) != std::string::npos; }

TEST(ViewerWindowWindows, TheWindowMenuListsThePanelsWindowsAndShiftKeysShowThem) {
    const gaugetest::ScratchFolder folder("window_menu");
    WindowDriver driver({.path = two_windows::write_panel(folder.path()), .panel = true});
    EXPECT_EQ(window_title(driver), "gaugeview - panel.cfg, Window00 (Lamps)");
    std::vector<MenuItem> items = items_of(window_menu(driver));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "&1 Lamps  \tShift+1");
    EXPECT_EQ(items[1].text, "&2 Handle  \tShift+2");
    EXPECT_TRUE(items[0].checked);
    EXPECT_FALSE(items[1].checked);
    driver.frames(2);
    // Kept from before the gear handle is clicked, to compare with the same window's picture
    // afterwards.
    const panelhost::Pixels lamps_up = driver.shown_picture();

    // A digit's virtual key code is its ASCII character, so '2' serves as the key.
    driver.shifted_key('2');
    EXPECT_EQ(driver.viewer().window_shown(), 1u);
    // The digit alone sets the scale, so a Shift+2 handled as a plain 2 would give 2 here.
    EXPECT_EQ(driver.viewer().scale(), 1) << "Shift+2 is no scale";
    items = items_of(window_menu(driver));
    EXPECT_FALSE(items[0].checked);
    EXPECT_TRUE(items[1].checked);
    EXPECT_EQ(window_title(driver), "gaugeview - panel.cfg, Window01 (Handle)");
    EXPECT_TRUE(says(driver.window().status_text(), "window 2: panel.cfg, Window01 (Handle)"))
        << driver.window().status_text();
    const gaugeview::Layout parts = driver.window().layout();
    // Right and bottom equal the window's size because the picture starts at the client's corner
    // at scale 1; the click below relies on the same.
    EXPECT_EQ(parts.picture.right, two_windows::handle_window_size.x) << "fitted to the window shown";
    EXPECT_EQ(parts.picture.bottom, two_windows::handle_window_size.y);

    // The gear handle clicked in the second window; the lamps of the first show the gear down.
    driver.click({two_windows::handle_click.x, two_windows::handle_click.y});
    // These 90 frames run with the second window shown. The first then gets a single frame, so its
    // changed lamps come from what happened while it was hidden.
    driver.frames(5 * 18);
    // What Windows sends for a menu choice: the identifier in the low word, 0 in the high word.
    SendMessageW(driver.handle(), WM_COMMAND, items[0].identifier, 0);
    EXPECT_EQ(driver.viewer().window_shown(), 0u) << "chosen from the menu";
    EXPECT_TRUE(items_of(window_menu(driver))[0].checked);
    driver.frames(1);
    EXPECT_NE(driver.shown_picture().rgba, lamps_up.rgba) << "the lamps are green";
    EXPECT_EQ(side_value(driver.viewer().side_panel().aircraft, "gear handle"), "down");

    // One past the last window: the window shown stays and the status text gives the reason.
    driver.shifted_key('3');
    EXPECT_EQ(driver.viewer().window_shown(), 0u);
    EXPECT_TRUE(says(driver.window().status_text(), "panel.cfg has 2 windows: no window 3"))
        << driver.window().status_text();
}

TEST(ViewerWindowWindows, AModuleHasNoWindowsToShow) {
    WindowDriver driver("wheellamps");
    const std::vector<MenuItem> items = items_of(window_menu(driver));
    // Without a panel the menu is not empty but holds one grayed line.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "No panel shown");
    EXPECT_TRUE(items[0].grayed);
    // The scale is set to 2 first, so that a Shift+1 wrongly taken as a scale would show as a
    // change to 1.
    driver.key('2');
    driver.shifted_key('1');
    EXPECT_EQ(driver.viewer().scale(), 2) << "Shift+1 is no scale";
    EXPECT_TRUE(says(driver.window().status_text(), "no panel is shown")) << driver.window().status_text();
}

TEST(ViewerWindowWindows, TheBackgroundsPureBlackShowsTheBackdrop) {
    const gaugetest::ScratchFolder folder("window_background");
    WindowDriver driver({.path = two_windows::write_panel(folder.path()), .panel = true});
    driver.frames(1);
    const panelhost::Pixels shown = driver.shown_picture();
    const auto& background = two_windows::lamps_background;
    EXPECT_EQ(shown.at(background.black_at.x, background.black_at.y), gaugeview::backdrop);
    // A pixel of the background's own colour beside the black one: the backdrop replaces the black
    // and not the whole background.
    EXPECT_EQ(shown.at(2, 2), background.colour);
}

// Many problems: the window grows no taller than the screen, and the wheel scrolls the
// side panel's rows to its last and back to its first.
TEST(ViewerWindowWindows, ASidePanelLongerThanTheWindowScrolls) {
    const gaugetest::ScratchFolder folder("window_scrolls");
    std::string lines = "size_mm=100,100\n";
    constexpr int problems = 80;  // more rows than any screen the tests run on shows
    // Each key has a name of its own and gives one problem, so the exact count checked below also
    // shows that the rest of the panel gives none.
    for (int i = 0; i < problems; ++i) lines += "unused_key_" + std::to_string(i) + "=1\n";
    WindowDriver driver({.path = panel_with(folder, {}, lines), .panel = true});
    // Stops the test here, since the scrolling checked below needs these rows.
    ASSERT_EQ(driver.viewer().side_panel().problems.size(), std::size_t{problems});
    RECT work{};
    // The work area is the screen less the taskbar.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame;
    GetWindowRect(driver.handle(), &frame);
    EXPECT_LE(frame.bottom - frame.top, work.bottom - work.top) << "as tall as the screen at most";

    EXPECT_EQ(driver.window().side_panel_scrolled_rows(), 0);
    const RECT side_panel = driver.window().layout().side_panel;
    // The picture at row 0, compared below with the scrolled panel and again after the return.
    const panelhost::Pixels at_first = driver.shown(side_panel);
    driver.wheel(-1);
    EXPECT_EQ(driver.window().side_panel_scrolled_rows(), gaugeview::ViewerWindow::rows_a_wheel_notch);
    // A fine wheel's parts of a notch add up to one.
    SendMessageW(driver.handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA / 2), 0);
    // Half a notch, -60 of 120, moves no row yet. The window must keep it until the next -60
    // completes the notch.
    EXPECT_EQ(driver.window().side_panel_scrolled_rows(), gaugeview::ViewerWindow::rows_a_wheel_notch);
    SendMessageW(driver.handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA / 2), 0);
    EXPECT_EQ(driver.window().side_panel_scrolled_rows(), 2 * gaugeview::ViewerWindow::rows_a_wheel_notch);
    // Even at one row a notch this would pass the 80 problems, so the position read next is where
    // scrolling stops.
    driver.wheel(-100);
    const int last = driver.window().side_panel_scrolled_rows();
    EXPECT_NE(driver.shown(side_panel).rgba, at_first.rgba) << "other rows shown";
    // Whole rows only: the division drops a row cut off by the panel's bottom edge.
    const int rows_shown = (side_panel.bottom - side_panel.top) / gaugeview::line_height_px;
    // A lower bound, as the panel may hold other rows too. With 30 rows shown, for example, the
    // scroll must reach at least row 50.
    EXPECT_GE(last + rows_shown, problems) << "the last problem reached";
    driver.wheel(-1);
    EXPECT_EQ(driver.window().side_panel_scrolled_rows(), last) << "no further than the last row";
    // The wheel has turned 103 notches down by now and turns only 100 back. Reaching 0 shows that
    // the turns past the last row were not stored up; otherwise the panel would stop short of its
    // first row.
    driver.wheel(100);
    EXPECT_EQ(driver.window().side_panel_scrolled_rows(), 0);
    // No frame has run since the first picture, so scrolling alone accounts for what the panel
    // shows and the pixels must match exactly.
    EXPECT_EQ(driver.shown(side_panel).rgba, at_first.rgba) << "the first rows shown again";
}

}  // namespace
}  // namespace viewer_window
