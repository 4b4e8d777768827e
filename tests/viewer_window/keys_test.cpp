// The designer's keys, pressed as Windows sends them to the window: each does what the help
// overlay says, and a held key repeats only where repeating makes sense.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "commands.h"
#include "help_overlay.h"
#include "layout.h"
#include "side_panel_drawing.h"
#include "window_driver.h"

namespace viewer_window {
namespace {

// The scales are taken up, down and then up by three at once, so the window has to refit itself
// both growing and shrinking.
TEST(ViewerWindowKeys, ScaleKeysRedrawAndRefitTheWindow) {
    WindowDriver driver("powerquad");
    const panelhost::Pixels& picture = driver.viewer().picture();
    // Copied out as plain integers, so they stay the opening sizes whatever a key does to the
    // picture. The products below also demand an opening scale of 1: in the round for scale 1 the
    // picture must measure width_1 by height_1 again.
    const std::int32_t width_1 = picture.width, height_1 = picture.height;
    for (int scale : {2, 3, 1, 4}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        // The virtual-key codes of the digit row equal the digits' characters, so '0' + 3 is both
        // '3' and the code of the 3 key.
        driver.key('0' + scale);
        EXPECT_EQ(driver.viewer().scale(), scale);
        const panelhost::Pixels& now = driver.viewer().picture();
        EXPECT_EQ(now.width, width_1 * scale);
        EXPECT_EQ(now.height, height_1 * scale);
        // The picture at the top-left, the side panel right beside it, the status line below.
        const SIZE client = driver.client_size();
        EXPECT_EQ(client.cx, now.width + gaugeview::side_panel_width_px);
        // The width must match exactly, but the client may be taller than the picture and the
        // status line together. The status line is then held to the client's bottom edge, not to
        // the picture's, as the last check of the round asks.
        EXPECT_GE(client.cy, now.height + gaugeview::status_line_height_px);
        const SIZE buffer = driver.window().back_buffer().size();
        EXPECT_EQ(buffer.cx, client.cx);
        EXPECT_EQ(buffer.cy, client.cy);
        const gaugeview::Layout parts = driver.window().layout();
        EXPECT_EQ(parts.side_panel.left, now.width);
        EXPECT_EQ(parts.status_line.bottom, client.cy);
    }
}

// Night is checked in the viewer's state, the status line and the pixels; the electrics in state
// and status line alone.
TEST(ViewerWindowKeys, NightAndElectricsToggle) {
    WindowDriver driver("wheellamps");
    driver.frames(2);
    // Taken before N is pressed, as the daytime picture the night one is compared with.
    const panelhost::Pixels day = driver.shown_picture();
    driver.key('N');
    driver.frames(1);
    EXPECT_TRUE(driver.viewer().night());
    EXPECT_NE(driver.window().status_text().find("night"), std::string::npos) << driver.window().status_text();
    EXPECT_NE(driver.shown_picture().rgba, day.rgba) << "the night picture is dimmed";
    driver.key('N');
    EXPECT_FALSE(driver.viewer().night());

    driver.key('E');
    EXPECT_TRUE(driver.viewer().electrics_failed());
    EXPECT_NE(driver.window().status_text().find("electrics failed"), std::string::npos)
        << driver.window().status_text();
    driver.key('E');
    EXPECT_FALSE(driver.viewer().electrics_failed());
}

TEST(ViewerWindowKeys, SpacePausesTheClockAndRightSteps) {
    WindowDriver driver("speeddial");
    // Three frames are too few for the needle to reach 200, so it is still on its way when the
    // clock stops. Had it settled, the single step below would change no pixel and the comparison
    // with the still picture would fail.
    driver.viewer().set_airspeed(200);
    driver.frames(3);
    driver.key(VK_SPACE);
    ASSERT_TRUE(driver.viewer().paused());
    // The base for the counts below. From frame F, two steps while paused give F + 2, two frames
    // run after resuming give F + 4, and the last Right, pressed while running, leaves it at F +
    // 4.
    const std::uint32_t frame = driver.window().frame();
    const panelhost::Pixels still = driver.shown_picture();
    driver.frames(5);
    EXPECT_EQ(driver.window().frame(), frame) << "paused, the timer runs no frame";
    EXPECT_EQ(driver.shown_picture().rgba, still.rgba) << "the needle stands";

    driver.key(VK_RIGHT);
    EXPECT_EQ(driver.window().frame(), frame + 1);
    EXPECT_NE(driver.shown_picture().rgba, still.rgba) << "one frame on, the needle moved towards 200 knots";
    // The third argument marks the press as the repeat of a held key; the second stands for Ctrl,
    // as in the Ctrl+Q of ResetAndQuit.
    driver.key(VK_RIGHT, false, true);
    EXPECT_EQ(driver.window().frame(), frame + 2) << "a held Right steps on";

    // If a repeat toggled too, holding Space would flicker between paused and running, and where
    // it ended would depend on how long it was held.
    driver.key(VK_SPACE, false, true);
    EXPECT_TRUE(driver.viewer().paused()) << "a held Space toggles once, at its press";
    driver.key(VK_SPACE);
    EXPECT_FALSE(driver.viewer().paused());
    driver.frames(2);
    EXPECT_EQ(driver.window().frame(), frame + 4);
    driver.key(VK_RIGHT);
    EXPECT_EQ(driver.window().frame(), frame + 4) << "running, Right does not step";
}

TEST(ViewerWindowKeys, AirspeedUpAndDownBySteps) {
    WindowDriver driver("speeddial");
    driver.viewer().set_airspeed(100);
    driver.key(VK_UP);
    EXPECT_EQ(driver.viewer().airspeed(), 100 + gaugeview::airspeed_step_knots);
    driver.key(VK_UP, false, true);
    EXPECT_EQ(driver.viewer().airspeed(), 100 + 2 * gaugeview::airspeed_step_knots) << "a held Up goes on";
    // The first press is fresh, the other 29 are repeats. From 120 knots in steps of 10, twelve
    // presses reach 0 and the remaining eighteen must leave it there.
    for (int i = 0; i < 30; ++i) driver.key(VK_DOWN, false, i > 0);
    EXPECT_EQ(driver.viewer().airspeed(), 0) << "never below 0";
}

// The cases share one window and run in order, so the airspeed expected after a refused or
// abandoned entry is the 95.5 left by the second case. Moving or adding a case changes what the
// later ones must expect.
TEST(ViewerWindowKeys, TypedAirspeed) {
    WindowDriver driver("speeddial");
    driver.viewer().set_airspeed(80);
    // The field exists before A is first pressed and is merely hidden, so one handle serves all
    // the cases.
    const HWND field = driver.window().airspeed_field();
    ASSERT_NE(field, nullptr);
    const struct {
        const char* typed;
        UINT ending_key;
        double airspeed;
        const char* status;
    } cases[] = {
        {"150", VK_RETURN, 150, "150 kt"},
        {" 95.5 ", VK_RETURN, 95.5, "95.5 kt"},
        {"abc", VK_RETURN, 95.5, "airspeed: not a number: abc"},
        {"-20", VK_RETURN, 95.5, "airspeed: expected 0 knots or more, got: -20"},
        {"nan", VK_RETURN, 95.5, "airspeed: expected 0 knots or more, got: nan"},
        {"300", VK_ESCAPE, 95.5, "airspeed kept"},
    };
    // Spaces around a number are accepted. "nan" does parse as a number, so it gets the range
    // message and not the "not a number" one; a plain test for less than 0 would let it through,
    // since comparisons with NaN are false.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        driver.key('A');
        // Reads the field's own style bit; IsWindowVisible would also ask whether its parent
        // windows are visible.
        ASSERT_TRUE(GetWindowLongW(field, GWL_STYLE) & WS_VISIBLE) << "A shows the field";
        SetWindowTextA(field, c.typed);
        // Goes to the field and not through driver.key, as the keyboard focus would send it while
        // someone types. SendMessageW returns once the key has been handled, so the field can be
        // checked at once.
        SendMessageW(field, WM_KEYDOWN, c.ending_key, 1);
        EXPECT_FALSE(GetWindowLongW(field, GWL_STYLE) & WS_VISIBLE) << "Enter and Esc close the field";
        // Exact comparison of doubles is sound here, because 150 and 95.5 both have exact binary
        // forms.
        EXPECT_EQ(driver.viewer().airspeed(), c.airspeed);
        EXPECT_NE(driver.window().status_text().find(c.status), std::string::npos) << driver.window().status_text();
    }
}

TEST(ViewerWindowKeys, F1ShowsTheHelpOverlayAndF1OrEscCloseIt) {
    WindowDriver driver("powerquad");
    driver.frames(1);
    const SIZE client = driver.client_size();
    const POINT middle{client.cx / 2, client.cy / 2};
    // The reference for both rounds: the overlay has to change this pixel, and closing it has to
    // bring the very same colour back. No frame is asked for in between, so the back buffer must
    // be up to date when key returns.
    const panelhost::Rgba without = driver.window().back_buffer().pixel(middle.x, middle.y);
    for (UINT closing_key : {VK_F1, VK_ESCAPE}) {
        SCOPED_TRACE(closing_key == VK_F1 ? "closed by F1" : "closed by Esc");
        driver.key(VK_F1);
        EXPECT_TRUE(driver.window().help_shown());
        EXPECT_NE(driver.window().back_buffer().pixel(middle.x, middle.y), without) << "the overlay covers the middle";
        driver.key(closing_key);
        EXPECT_FALSE(driver.window().help_shown());
        EXPECT_EQ(driver.window().back_buffer().pixel(middle.x, middle.y), without);
    }
    // Every key the window answers is listed, and each once; keys that do the same to their
    // own number, on one line.
    const auto lines = gaugeview::help_lines(false);
    for (const char* key : {"F1", "Ctrl+O", "1 to 4", "N", "E", "Up", "Down", "A", "Space", "Right", "Ctrl+S", "R",
                            "F5", "Ctrl+Q", "Esc", "Shift+1 to Shift+9"}) {
        const auto listing = [&](const gaugeview::HelpLine& line) { return line.key == key; };
        // A count of 0 means the key is missing, 2 that it is listed twice. The digits 1 to 4
        // share a single line, while Up and Down have one each.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), listing), 1) << key;
    }
}

// The README's key table lists the keys the help lists, in either mode, and no other: the
// one table of controls is their source.
TEST(ViewerWindowKeys, TheReadmesKeyTableListsTheKeysOfTheHelp) {
    // A set, because lines common to both modes come twice; it also leaves the order of the
    // README's rows free.
    std::set<std::string> helped;
    for (bool layout_mode : {false, true}) {
        for (const gaugeview::HelpLine& line : gaugeview::help_lines(layout_mode)) helped.insert(line.key);
    }
    std::ifstream readme(readme_path());
    // Stops here with the path if the file can't be opened; otherwise the failure would show up as
    // an empty table.
    ASSERT_TRUE(readme) << readme_path();
    std::set<std::string> tabled;
    bool in_table = false;
    for (std::string line; std::getline(readme, line);) {
        // The heading row must match to the letter for the table to be found. The first line after
        // it that doesn't start with "|" ends the reading, so later tables are not looked at.
        if (line == "| key | what it does |") {
            in_table = true;
        } else if (in_table && !line.starts_with("|")) {
            break;
        } else if (in_table && !line.starts_with("|---")) {
            // The key is the text between the opening "| " and the next " |". In "| Ctrl+O | opens
            // |" the search from 2 finds 8, so 8 - 2 = 6 characters are taken from position 2:
            // "Ctrl+O".
            const std::string key = line.substr(2, line.find(" |", 2) - 2);
            if (!key.starts_with("**")) tabled.insert(key);  // a heading of the table's own
        }
    }
    // Fails both ways: for a key the README leaves out and for one it lists that the help doesn't.
    EXPECT_EQ(tabled, helped);
}

// The airspeed's keys and menu items act, and the side panel's first row names them, only
// where a gauge shown reads the airspeed; elsewhere they say why they do nothing.
TEST(ViewerWindowKeys, TheAirspeedIsOfferedOnlyWhereAGaugeReadsIt) {
    const struct {
        const char* module;
        bool read;
        const char* first_row;
    } cases[] = {
        {"speeddial", true, "A: type an airspeed; Up/Down: 10 knots"},
        {"wheellamps", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        WindowDriver driver(c.module);
        const HMENU bar = GetMenu(driver.handle());
        for (gaugeview::Command command :
             {gaugeview::Command::airspeed_up, gaugeview::Command::airspeed_down, gaugeview::Command::type_airspeed}) {
            // GetMenuState returns all bits set for an item it can't find, which would read as
            // greyed; the speeddial case, which wants the items not greyed, would show that up.
            EXPECT_EQ((GetMenuState(bar, static_cast<UINT>(command), MF_BYCOMMAND) & MF_GRAYED) != 0, !c.read);
        }
        driver.key(VK_UP);
        // A new window's airspeed is 0, so one Up gives a single step where a gauge reads it and
        // leaves 0 elsewhere.
        EXPECT_EQ(driver.viewer().airspeed(), c.read ? gaugeview::airspeed_step_knots : 0);
        EXPECT_EQ(driver.window().status_text().find("no gauge shown reads the airspeed (token 61)") !=
                      std::string::npos,
                  !c.read)
            << driver.window().status_text();
        driver.key('A');
        EXPECT_EQ((GetWindowLongW(driver.window().airspeed_field(), GWL_STYLE) & WS_VISIBLE) != 0, c.read);
        const std::vector<gaugeview::SideRow> rows =
            gaugeview::side_rows(driver.window().back_buffer().dc(), gaugeview::side_panel_width_px,
                                 driver.viewer().side_panel(), {});
        // front() on an empty vector is undefined, so this has to stop the test. A first row with
        // empty text, as wheellamps has, still counts as a row.
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front().text, c.first_row);
    }
}

// T, or View > All tokens, lists the slots of the gauges' records that feed nothing, ticked
// while on; off, a line under the tokens says how many it leaves out.
TEST(ViewerWindowKeys, AllTokensShowsTheUnusedSlotsAndOtherwiseSaysHowManyThereAre) {
    WindowDriver driver("speeddial");
    const HMENU bar = GetMenu(driver.handle());
    // Works the rows out afresh at each call, so it follows the viewer's present state, and keeps
    // the texts from below the "Tokens" heading up to the next heading or the end.
    const auto token_rows = [&] {
        const std::vector<gaugeview::SideRow> rows =
            gaugeview::side_rows(driver.window().back_buffer().dc(), gaugeview::side_panel_width_px,
                                 driver.viewer().side_panel(), {});
        std::vector<std::string> texts;
        auto row = std::find_if(rows.begin(), rows.end(), [](const gaugeview::SideRow& r) { return r.text == "Tokens"; });
        for (++row; row != rows.end() && row->kind != gaugeview::SideRow::Kind::heading; ++row) texts.push_back(row->text);
        return texts;
    };
    const UINT item = static_cast<UINT>(gaugeview::Command::all_tokens);
    const struct {
        bool all;
        std::vector<std::string> rows;
    } steps[] = {
        {false, {"61 airspeed", "2 more: View > All tokens (T)"}},
        {true, {"0 (unused slot)", "1 (unused slot)", "61 airspeed"}},
        {false, {"61 airspeed", "2 more: View > All tokens (T)"}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        // The first round checks the state the window opens in, so T is pressed before the second
        // and third alone: on, then off again. The "2 more" are slots 0 and 1, which the middle
        // round lists by name.
        if (i > 0) driver.key('T');
        EXPECT_EQ(driver.viewer().all_tokens(), steps[i].all);
        EXPECT_EQ((GetMenuState(bar, item, MF_BYCOMMAND) & MF_CHECKED) != 0, steps[i].all);
        EXPECT_EQ(token_rows(), steps[i].rows);
    }
}

TEST(ViewerWindowKeys, ResetAndQuit) {
    WindowDriver driver("wheelhandle");
    driver.click({7, 40});
    driver.frames(5);
    // Both values must differ from their reset state first, or finding them empty and 0 after F5
    // would prove nothing.
    ASSERT_FALSE(driver.viewer().side_panel().key_events.empty());
    ASSERT_GT(driver.window().frame(), 0u);
    driver.key(VK_F5);
    EXPECT_TRUE(driver.viewer().side_panel().key_events.empty()) << describe(driver.viewer().side_panel().key_events);
    EXPECT_EQ(driver.window().frame(), 0u) << "the clock starts again with the aircraft";
    EXPECT_EQ(side_value(driver.viewer().side_panel().aircraft, "handle"), "up");
    EXPECT_NE(driver.window().status_text().find("aircraft reset"), std::string::npos) << driver.window().status_text();

    MSG quit;
    // WM_QUIT belongs to the thread's queue and not to a window, so one left behind by an earlier
    // test would turn up here and be mistaken for this window's.
    ASSERT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "no quit asked for yet";
    driver.key('Q');
    EXPECT_TRUE(driver.window().open_on_screen()) << "Q alone is no quit";
    driver.key('Q', true);
    EXPECT_FALSE(driver.window().open_on_screen()) << "Ctrl+Q closes the window";
    // PM_REMOVE also takes the message off the queue, so it can't end the message loop of a test
    // that runs later on this thread.
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "and ends the program's message loop";
}

// The menu bar holds the same controls as the keys: each item does what its key does.
TEST(ViewerWindowKeys, MenuItemsDoWhatTheirKeysDo) {
    WindowDriver driver("wheellamps");
    char title[256];
    GetWindowTextA(driver.handle(), title, sizeof title);
    EXPECT_STREQ(title, "gaugeview - wheellamps.gau");

    const HMENU bar = GetMenu(driver.handle());
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> menus;
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        char text[64];
        GetMenuStringA(bar, i, text, sizeof text, MF_BYPOSITION);
        menus.push_back(text);
    }
    EXPECT_EQ(menus, (std::vector<std::string>{"&File", "&View", "&Aircraft", "&Layout", "&Window"}));

    // Found by their text, as a user finds them, and chosen; returns the item's identifier.
    const auto choose = [&](const std::string& wanted) -> UINT {
        for (int m = 0; m < GetMenuItemCount(bar); ++m) {
            const HMENU items = GetSubMenu(bar, m);
            for (int i = 0; i < GetMenuItemCount(items); ++i) {
                char text[128];
                GetMenuStringA(items, i, text, sizeof text, MF_BYPOSITION);
                if (std::string(text).starts_with(wanted)) {
                    // Sent as Windows reports a menu choice: the identifier in the low word of
                    // wParam, 0 in the high word and in lParam.
                    const UINT item = GetMenuItemID(items, i);
                    SendMessageW(driver.handle(), WM_COMMAND, item, 0);
                    return item;
                }
            }
        }
        // ASSERT macros return without a value, which a lambda returning UINT can't do, so the
        // failure is recorded and the test goes on with 0.
        ADD_FAILURE() << "no menu item " << wanted;
        return 0;
    };
    const UINT night = choose("&Night  \tN");
    EXPECT_TRUE(driver.viewer().night());
    EXPECT_EQ(GetMenuState(bar, night, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED) << "Night is ticked";
    choose("Scale &3  \t3");
    EXPECT_EQ(driver.viewer().scale(), 3);
    choose("&Pause  \tSpace");
    EXPECT_TRUE(driver.viewer().paused());
    choose("All &tokens  \tT");
    EXPECT_TRUE(driver.viewer().all_tokens());
    choose("&Help  \tF1");
    EXPECT_TRUE(driver.window().help_shown());
    // Chosen last, since a window's menu is destroyed along with it and bar is no use afterwards.
    choose("&Quit  \tCtrl+Q");
    EXPECT_FALSE(driver.window().open_on_screen());
    MSG quit;
    // Clears away the quit message that closing the window posted; ResetAndQuit checks that it
    // comes, so the result is not looked at here.
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

}  // namespace
}  // namespace viewer_window
