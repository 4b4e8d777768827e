// Layout mode in the window, driven by window messages: L enters and leaves it, the keys
// that act on the gauges outside it lay them out inside it, the Layout menu follows the mode,
// a drag draws the selection's outline and handles with their cursors, the Add gauge menu
// lists the gauges folder's, and the window asks before it overwrites a file changed on disk
// or leaves edits unsaved.
#include <gtest/gtest.h>

#include "commands.h"
#include "file_contents.h"
#include "help_overlay.h"
#include "layout_marks.h"
#include "printers.h"
#include "window_driver.h"

namespace viewer_window {
namespace {

using namespace viewer_test::layout_panel;
using gaugetest::file_text;

bool says(const std::string& status, const std::string& part) { return status.find(part) != std::string::npos; }

POINT client(PIXPOINT point) { return {point.x, point.y}; }

// The questions the window asks, each answered as the test says.
struct Questions {
    std::vector<std::string> asked;
    gaugeview::Answer answer = gaugeview::Answer::no;
};

// The window on the layout panel of a folder of the test's own, its questions answered by
// `questions`.
class WindowLayout : public testing::Test {
  protected:
    gaugeview::WindowSettings settings() {
        return {.ask = [this](const std::string& question, bool) {
            questions.asked.push_back(question);
            return questions.answer;
        }};
    }

    std::string selected_line() {
        const auto selection = driver.viewer().selection();
        return selection ? selection->line : "(none selected)";
    }
    std::string status() { return driver.window().status_text(); }

    gaugetest::ScratchFolder folder{"window_layout"};
    std::filesystem::path panel = write_panel(folder.path());
    Questions questions;
    WindowDriver driver{{.path = panel, .panel = true}, settings()};
};

// Outside layout mode the arrows act on the aircraft and the clock (here, with no gauge
// that reads the airspeed, Up only says so); in it they move the selected gauge by a design
// unit, or ten with Shift.
TEST_F(WindowLayout, TheKeysLayOutInLayoutModeAndActOnTheAircraftOutsideIt) {
    driver.key(VK_UP);
    EXPECT_TRUE(says(status(), "no gauge shown reads the airspeed")) << status();
    driver.key('L');
    ASSERT_TRUE(driver.viewer().layout_mode());
    EXPECT_TRUE(status().starts_with("layout")) << status();
    driver.click(client(handle_alone));
    EXPECT_TRUE(says(status(), "layout | gauge01=wheelhandle!wheelhandle, 200, 40, 30, 150 | at 214,60")) << status();
    const struct {
        UINT key;
        bool shifted;
        const char* place;
    } presses[] = {{VK_RIGHT, false, "201, 40"}, {VK_DOWN, false, "201, 41"}, {VK_LEFT, true, "191, 41"},
                   {VK_UP, true, "191, 31"}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.place);
        press.shifted ? driver.shifted_key(press.key) : driver.key(press.key);
        EXPECT_EQ(selected_line(), std::string("gauge01=wheelhandle!wheelhandle, ") + press.place + ", 30, 150");
    }
    EXPECT_EQ(driver.viewer().airspeed(), 0) << "the airspeed untouched";
    EXPECT_TRUE(says(status(), "| unsaved")) << status();

    driver.key('Z', true);
    driver.key('Z', true, true);  // held, it undoes on
    EXPECT_EQ(selected_line(), "gauge01=wheelhandle!wheelhandle, 201, 41, 30, 150");
    driver.key('Y', true);
    EXPECT_EQ(selected_line(), "gauge01=wheelhandle!wheelhandle, 191, 41, 30, 150");
    driver.key(VK_TAB);
    EXPECT_EQ(driver.viewer().selection()->index, 2u);
    driver.shifted_key(VK_TAB);
    driver.shifted_key(VK_TAB);
    EXPECT_EQ(driver.viewer().selection()->index, 0u);
    driver.key(VK_ESCAPE);
    EXPECT_FALSE(driver.viewer().selection()) << "Esc: none selected";
    driver.key(VK_TAB);
    driver.key(VK_DELETE);
    EXPECT_FALSE(driver.viewer().selection());
    EXPECT_TRUE(says(status(), "gauge removed")) << status();

    driver.key('L');
    EXPECT_FALSE(driver.viewer().layout_mode());
    EXPECT_TRUE(status().starts_with("frame ")) << status();
    driver.key(VK_UP);
    EXPECT_TRUE(says(status(), "no gauge shown reads the airspeed")) << "the arrows act on the aircraft again: "
                                                                       << status();
}

// The help lists the keys of the mode shown, each once.
TEST(WindowLayoutHelp, TheHelpListsTheKeysOfLayoutMode) {
    const std::vector<gaugeview::HelpLine> lines = gaugeview::help_lines(true);
    for (const char* key :
         {"F1", "L", "Ctrl+S", "Ctrl+R", "Ctrl+Z", "Ctrl+Y", "Tab", "Shift+Tab", "Left, Right, Up, Down",
          "Shift+Left, Right, Up, Down", "Insert", "Delete", "G", "Esc", "1 to 4", "Space"}) {
        const auto listing = [&](const gaugeview::HelpLine& line) { return line.key == key; };
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), listing), 1) << key;
    }
    for (const gaugeview::HelpLine& line : lines) {
        EXPECT_NE(line.key, "Up") << "the airspeed's key is the selection's in layout mode";
        EXPECT_NE(line.key, "Right");
    }
    const std::vector<gaugeview::HelpLine> live = gaugeview::help_lines(false);
    EXPECT_EQ(std::count_if(live.begin(), live.end(), [](const auto& line) { return line.key == "Ctrl+Z"; }), 0);
}

// The Layout menu's items act in layout mode alone; the snap chosen is ticked.
TEST_F(WindowLayout, TheLayoutMenuFollowsTheMode) {
    const HMENU bar = GetMenu(driver.handle());
    const auto state_of = [&](gaugeview::Command command) {
        return GetMenuState(bar, static_cast<UINT>(command), MF_BYCOMMAND);
    };
    EXPECT_TRUE(state_of(gaugeview::Command::undo) & MF_GRAYED);
    EXPECT_FALSE(state_of(gaugeview::Command::layout_mode) & MF_GRAYED);
    char save[64];
    GetMenuStringA(bar, static_cast<UINT>(gaugeview::Command::save_panel), save, sizeof save, MF_BYCOMMAND);
    EXPECT_STREQ(save, "Save &panel.cfg  \tCtrl+S in layout mode");
    SendMessageW(driver.handle(), WM_COMMAND, static_cast<WPARAM>(gaugeview::Command::layout_mode), 0);
    ASSERT_TRUE(driver.viewer().layout_mode());
    EXPECT_TRUE(state_of(gaugeview::Command::layout_mode) & MF_CHECKED);
    EXPECT_FALSE(state_of(gaugeview::Command::undo) & MF_GRAYED);
    SendMessageW(driver.handle(), WM_COMMAND, static_cast<WPARAM>(gaugeview::Command::snap_5), 0);
    EXPECT_EQ(driver.viewer().snap(), 5);
    EXPECT_TRUE(state_of(gaugeview::Command::snap_5) & MF_CHECKED);
    EXPECT_FALSE(state_of(gaugeview::Command::snap_off) & MF_CHECKED);
    EXPECT_TRUE(says(status(), "snap 5")) << status();
    driver.key('G');
    EXPECT_EQ(driver.viewer().snap(), 10) << "G: the next snap";
    driver.key('G');
    EXPECT_EQ(driver.viewer().snap(), 0);
}

// A drag in the window, Shift held: the gauge keeps its aspect; the outline and the handles
// are drawn around it, and a handle shows the cursor that sizes that way.
TEST_F(WindowLayout, ADragDrawsTheSelectionAndItsHandles) {
    driver.key('2');
    driver.key('L');
    const PIXPOINT handle{handle_at.x * 2, handle_at.y * 2}, size{handle_size.x * 2, handle_size.y * 2};
    driver.click({handle.x + 10, handle.y + 10});
    EXPECT_EQ(driver.cursor_at({handle.x + size.x / 2, handle.y + size.y}), LoadCursor(nullptr, IDC_SIZENS));
    EXPECT_EQ(driver.cursor_at({handle.x + size.x, handle.y + size.y / 2}), LoadCursor(nullptr, IDC_SIZEWE));
    EXPECT_EQ(driver.cursor_at({handle.x + size.x, handle.y + size.y}), LoadCursor(nullptr, IDC_SIZENWSE));
    EXPECT_EQ(driver.cursor_at({handle.x + 10, handle.y + 10}), LoadCursor(nullptr, IDC_SIZEALL));
    EXPECT_EQ(driver.cursor_at({nothing_there.x * 2, nothing_there.y * 2}), LoadCursor(nullptr, IDC_ARROW));

    const POINT corner{handle.x + size.x, handle.y + size.y};
    driver.press(corner);
    driver.move_to({corner.x - 6, corner.y + 1}, MK_LBUTTON | MK_SHIFT);
    driver.release({corner.x - 6, corner.y + 1});
    EXPECT_EQ(selected_line(), "gauge01=wheelhandle!wheelhandle, 200, 40, 24, 120") << "smaller, its shape kept";
    const panelhost::Rgba outline = driver.window().back_buffer().pixel(handle.x - 1, handle.y + 40);
    EXPECT_EQ(outline, gaugeview::selection_colour) << "the outline just left of the box";
    const gaugeview::LayoutSelection selection = *driver.viewer().selection();
    const PIXPOINT bottom_right{selection.position_px.x + selection.size_px.x,
                                selection.position_px.y + selection.size_px.y};
    EXPECT_EQ(driver.window().back_buffer().pixel(bottom_right.x, bottom_right.y), gaugeview::handle_colour);
    EXPECT_EQ(driver.window().back_buffer().pixel(bottom_right.x + 3, bottom_right.y + 3), gaugeview::selection_colour)
        << "the handle's edge";
    driver.key('L');
    EXPECT_EQ(driver.window().back_buffer().pixel(handle.x - 1, handle.y + 40), background.colour)
        << "out of layout mode, the picture alone";
}

// The Add gauge menu lists the gauges of the panel's folder, gaugeview itself loading each;
// the one chosen lands where the pointer was.
TEST_F(WindowLayout, TheAddGaugeMenuAddsAtThePointer) {
    driver.viewer().list_modules_with(gaugeview_path());
    const HMENU add = driver.window().add_menu();
    SendMessageW(driver.handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(add), 0);
    char first[128];
    GetMenuStringA(add, 0, first, sizeof first, MF_BYPOSITION);
    EXPECT_STREQ(first, "In layout mode (L)");
    driver.key('L');
    SendMessageW(driver.handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(add), 0);
    std::vector<std::string> items;
    for (int i = 0; i < GetMenuItemCount(add); ++i) {
        char text[128];
        GetMenuStringA(add, i, text, sizeof text, MF_BYPOSITION);
        items.push_back(text);
    }
    EXPECT_EQ(items,
              (std::vector<std::string>{"speeddial!speeddial, 100 x 100", "splitswitch!splitswitch, 100 x 94",
                                        "wheelhandle!wheelhandle, 100 x 500", "wheellamps!wheellamps, 100 x 102"}));
    driver.move_to(client(nothing_there));
    SendMessageW(driver.handle(), WM_COMMAND, GetMenuItemID(add, 0), 0);
    EXPECT_EQ(selected_line(), "gauge03=speeddial!speeddial, 120, 210");
    EXPECT_TRUE(says(status(), "gauge added")) << status();
}

// Ctrl+S in layout mode saves the panel.cfg; where another program changed it meanwhile,
// the window asks first, and a No leaves the file as the other program wrote it.
TEST_F(WindowLayout, SavingAsksBeforeOverwritingAFileChangedOnDisk) {
    driver.key('L');
    driver.key(VK_TAB);
    driver.key(VK_RIGHT);
    driver.key('S', true);
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_TRUE(says(status(), "saved panel.cfg")) << status();
    EXPECT_NE(file_text(panel).find("gauge00=wheellamps!wheellamps, 21, 20"), std::string::npos);

    driver.key(VK_RIGHT);
    const std::string other = "// another program's\r\n" + file_text(panel);
    gaugetest::write_file(panel, other);
    driver.frames(driver.viewer().rate_per_second());
    EXPECT_TRUE(says(status(), "panel.cfg changed on disk: Ctrl+R reads it again")) << status();
    questions.answer = gaugeview::Answer::no;
    driver.key('S', true);
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0], "panel.cfg changed on disk since it was read or saved. Save over it?");
    EXPECT_EQ(file_text(panel), other);
    EXPECT_TRUE(says(status(), "not saved")) << status();
    questions.answer = gaugeview::Answer::yes;
    driver.key('S', true);
    EXPECT_NE(file_text(panel).find("gauge00=wheellamps!wheellamps, 22, 20"), std::string::npos);
    EXPECT_EQ(file_text(panel).find("another program"), std::string::npos);

    driver.key('R', true);
    EXPECT_TRUE(says(status(), "read panel.cfg again")) << status();
}

// Unsaved edits are asked about before the window closes: Cancel keeps it open, Yes saves
// and closes it.
TEST_F(WindowLayout, ClosingWithUnsavedEditsAsksFirst) {
    driver.key('L');
    driver.key(VK_TAB);
    driver.key(VK_DOWN);
    questions.answer = gaugeview::Answer::cancel;
    driver.key('Q', true);
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0], "panel.cfg has changes not saved. Save them first?");
    EXPECT_TRUE(driver.window().open_on_screen());
    questions.answer = gaugeview::Answer::yes;
    SendMessageW(driver.handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(driver.window().open_on_screen());
    EXPECT_NE(file_text(panel).find("gauge00=wheellamps!wheellamps, 20, 21"), std::string::npos) << "saved first";
    MSG quit;
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

}  // namespace
}  // namespace viewer_window
