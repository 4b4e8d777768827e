// The viewer's layout mode on a window whose design units are not its pixels: the pointer
// selects and drags instead of acting on the gauges, a drag or an arrow changes the gauge's
// line in design units, snaps hold an edge to the grid or to another edge, gauges are added
// from the gauges folder and removed, every change is undone and redone, and the panel.cfg is
// saved with only its edited lines changed, as gaugehost then draws it.
#include <gtest/gtest.h>

#include <fstream>

#include "file_contents.h"
#include "printers.h"
#include "viewed_files.h"

namespace {

using gaugeview::Viewer;
using namespace viewer_test;
using namespace viewer_test::layout_panel;
using gaugetest::file_text;
using gaugetest::write_file;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

PIXPOINT plus(PIXPOINT a, PIXPOINT b) { return {a.x + b.x, a.y + b.y}; }
PIXPOINT times(PIXPOINT a, int scale) { return {a.x * scale, a.y * scale}; }

// A press, a few moves on the way and a release, as a hand drags.
void drag(Viewer& viewer, PIXPOINT from, PIXPOINT by, bool keep_aspect = false) {
    viewer.press(from);
    for (int step = 1; step <= 4; ++step) {
        const std::optional<std::string> refused =
            viewer.move(plus(from, {by.x * step / 4, by.y * step / 4}), keep_aspect);
        EXPECT_FALSE(refused) << *refused;
    }
    viewer.release();
}

void click(Viewer& viewer, PIXPOINT at) {
    viewer.press(at);
    viewer.release();
}

// The viewer on the layout panel in layout mode, listing modules with gaugehost.
class ViewerLayout : public testing::Test {
  protected:
    void SetUp() override {
        viewer.list_modules_with(gaugehost_program());
        ASSERT_TRUE(opens(viewer, {.path = panel, .panel = true}));
        ASSERT_FALSE(viewer.set_layout_mode(true));
    }

    std::string selected_line() const {
        const std::optional<gaugeview::LayoutSelection> selection = viewer.selection();
        return selection ? selection->line : "(none selected)";
    }

    gaugetest::ScratchFolder folder{"viewer_layout"};
    std::filesystem::path panel = write_panel(folder.path());
    Viewer viewer;
};

TEST_F(ViewerLayout, TheMouseLaysOutInsteadOfActingAndIsGivenBackOutsideLayoutMode) {
    click(viewer, lamps_middle);
    ticks(viewer, 3);
    EXPECT_TRUE(viewer.side_panel().key_events.empty()) << "the lamps are selected, not clicked";
    EXPECT_EQ(viewer.frames(), 3u) << "the clock runs on";
    EXPECT_EQ(selected_line(), "gauge00=wheellamps!wheellamps, 20, 20, 134, 136");
    const std::optional<gaugeview::Grip> grip = viewer.pointer_at(lamps_middle).layout_grip;
    EXPECT_TRUE(grip && grip->body()) << "a press there takes hold of the lamps' body";

    ASSERT_FALSE(viewer.set_layout_mode(false));
    EXPECT_FALSE(viewer.selection()) << "leaving layout mode lets go of the selection";
    EXPECT_FALSE(viewer.pointer_at(lamps_middle).layout_grip);
    click(viewer, lamps_middle);
    ticks(viewer, 1);
    ASSERT_EQ(viewer.side_panel().key_events.size(), 1u) << "the lamps answer the click again";

    Viewer module;
    ASSERT_TRUE(opens(module, module_request("wheellamps")));
    EXPECT_EQ(module.set_layout_mode(true).value_or("taken"),
              "layout mode lays out a window of a panel.cfg: open one (Ctrl+O)");
    EXPECT_FALSE(module.layout_mode());
}

// A click selects the topmost gauge at the point; Tab and Shift+Tab go round the window's
// lines in their order. The selection's box is in design units, twice its pixels here.
TEST_F(ViewerLayout, AClickSelectsTheTopmostGaugeAndTabGoesRoundInLineOrder) {
    const struct {
        PIXPOINT at;
        std::optional<std::size_t> selected;
    } clicks[] = {{handle_alone, 1}, {over_both, 2}, {lamps_middle, 0}, {nothing_there, std::nullopt}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        click(viewer, c.at);
        EXPECT_EQ(viewer.selection() ? std::optional(viewer.selection()->index) : std::nullopt, c.selected);
    }
    click(viewer, handle_alone);
    const gaugeview::LayoutSelection handle = *viewer.selection();
    EXPECT_EQ(handle.line, "gauge01=wheelhandle!wheelhandle, 200, 40, 30, 150");
    EXPECT_EQ(handle.box.x, 200);
    EXPECT_EQ(handle.box.w, 30);
    EXPECT_EQ(handle.box.h, 150);
    EXPECT_EQ(handle.position_px, handle_at);
    EXPECT_EQ(handle.size_px, handle_size);
    click(viewer, over_both);
    EXPECT_EQ(viewer.selection()->box.h, 94) << "the selector's height in design units, by its bitmap's shape";

    for (const auto& [forwards, selected] : {std::pair{true, 0u}, {true, 1u}, {false, 0u}, {false, 2u}}) {
        viewer.select_next(forwards);
        EXPECT_EQ(viewer.selection()->index, selected);
    }
    viewer.select(std::nullopt);
    viewer.select_next(false);
    EXPECT_EQ(viewer.selection()->index, 2u) << "Shift+Tab with none selected: the last";
}

// Each drag as the pointer moves in the picture's pixels, at the scale drawn, and the line
// it leaves; a press on the selected gauge's handle resizes by that handle.
TEST_F(ViewerLayout, DragsMoveAndResizeInDesignUnits) {
    const PIXPOINT handle_bottom = plus(handle_at, {7, 75}), handle_right = plus(handle_at, {15, 37});
    const PIXPOINT handle_corner = plus(handle_at, handle_size);
    const PIXPOINT selector_corner = plus(selector_at, selector_size), selector_bottom = plus(selector_at, {25, 47});
    const struct {
        const char* what;
        int scale;
        PIXPOINT select_at, grab_at, by;  // at scale 1
        bool keep_aspect;
        const char* line;
    } cases[] = {
        {"moved", 1, handle_alone, handle_alone, {10, 5}, false, "gauge01=wheelhandle!wheelhandle, 220, 50, 30, 150"},
        {"moved at scale 2", 2, handle_alone, handle_alone, {20, 0}, false,
         "gauge01=wheelhandle!wheelhandle, 240, 40, 30, 150"},
        {"its bottom", 1, handle_alone, handle_bottom, {3, 10}, false,
         "gauge01=wheelhandle!wheelhandle, 200, 40, 30, 170"},
        {"its right edge", 1, handle_alone, handle_right, {5, -9}, false,
         "gauge01=wheelhandle!wheelhandle, 200, 40, 40, 150"},
        {"its top-left corner", 1, handle_alone, handle_at, {-5, -5}, false,
         "gauge01=wheelhandle!wheelhandle, 190, 30, 40, 160"},
        {"its corner, the aspect kept", 1, handle_alone, handle_corner, {15, 2}, true,
         "gauge01=wheelhandle!wheelhandle, 200, 40, 60, 300"},
        {"a corner of a line without w: w alone", 1, over_both, selector_corner, {25, 3}, false,
         "gauge02=splitswitch!splitswitch, 220, 100, 150"},
        {"the bottom of a line without w: w and h", 1, over_both, selector_bottom, {0, 10}, false,
         "gauge02=splitswitch!splitswitch, 220, 100, 100, 114"},
    };
    const std::string before = file_text(panel);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(viewer.set_scale(c.scale));
        click(viewer, times(c.select_at, c.scale));
        drag(viewer, times(c.grab_at, c.scale), times(c.by, c.scale), c.keep_aspect);
        EXPECT_EQ(selected_line(), c.line);
        ASSERT_FALSE(viewer.undo());
        EXPECT_NE(selected_line(), c.line) << "undone";
    }
    EXPECT_EQ(file_text(panel), before) << "nothing saved";
}

// The window shown after a change is what gaugehost draws of the file saved, and the file
// differs from the one read in the changed line alone; the first save keeps the file as
// panel.cfg.bak, a later one leaves that be.
TEST_F(ViewerLayout, SavedTheFileDiffersInTheEditedLineAloneAndIsDrawnAsShown) {
    const std::string before = file_text(panel);
    click(viewer, handle_alone);
    drag(viewer, handle_alone, {20, 0});
    EXPECT_TRUE(viewer.panel_unsaved());
    ASSERT_FALSE(viewer.save_panel());
    EXPECT_FALSE(viewer.panel_unsaved());
    const std::vector<std::string> read = lines_of(before), saved = lines_of(file_text(panel));
    ASSERT_EQ(saved.size(), read.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(saved[i], i == 5 ? "gauge01=wheelhandle!wheelhandle, 240, 40, 30, 150\r" : read[i]);
    }
    ticks(viewer, 2);
    EXPECT_TRUE(same_pixels(viewer.picture(), gaugehost_still(panel, "Window00")));

    ASSERT_FALSE(viewer.set_scale(2));
    viewer.nudge(0, 10);
    ASSERT_FALSE(viewer.save_panel());
    EXPECT_EQ(file_text(std::filesystem::path(panel) += ".bak"), before) << "kept once, as first read";
    ticks(viewer, 2);
    EXPECT_TRUE(same_pixels(viewer.picture(), gaugehost_still(panel, "Window00", {"--scale", "2"})));
    EXPECT_EQ(lines_of(file_text(panel))[5], "gauge01=wheelhandle!wheelhandle, 240, 50, 30, 150\r");
}

TEST_F(ViewerLayout, TheArrowsMoveTheSelectedGaugeByDesignUnits) {
    EXPECT_EQ(viewer.nudge(1, 0).value_or("moved"), "no gauge selected: click one, or Tab to the first");
    viewer.select(1);
    for (const auto& [x, y, line] : {std::tuple{1, 0, "201, 40"}, {0, -10, "201, 30"}, {-10, 1, "191, 31"}}) {
        ASSERT_FALSE(viewer.nudge(x, y));
        EXPECT_EQ(selected_line(), std::string("gauge01=wheelhandle!wheelhandle, ") + line + ", 30, 150");
    }
    ASSERT_FALSE(viewer.set_layout_mode(false));
    EXPECT_EQ(viewer.nudge(1, 0).value_or("moved"), "the arrows move a gauge in layout mode (L)");
}

// Every change is undone in turn, back to the bytes read, and redone; a change after an
// undo leaves nothing to redo.
TEST_F(ViewerLayout, EveryChangeIsUndoneAndRedone) {
    const std::string read = file_text(panel);
    const panelhost::Pixels first = viewer.picture();
    click(viewer, handle_alone);
    drag(viewer, handle_alone, {10, 0});
    drag(viewer, plus(handle_at, {10 + 7, 75}), {0, 5});  // the moved handle's bottom
    ASSERT_FALSE(viewer.nudge(0, 1));
    ASSERT_FALSE(viewer.add_gauge(0, nothing_there));  // speeddial
    ASSERT_FALSE(viewer.remove_selected());
    click(viewer, lamps_middle);
    ASSERT_FALSE(viewer.remove_selected());
    // Undone, each change's gauge selected as it was before the change, where it was there.
    const char* const undone_to[] = {
        "gauge00=wheellamps!wheellamps, 20, 20, 134, 136",    // removed
        "gauge03=speeddial!speeddial, 120, 210",              // removed
        "(none selected)",                                    // added
        "gauge01=wheelhandle!wheelhandle, 220, 40, 30, 160",  // moved by an arrow
        "gauge01=wheelhandle!wheelhandle, 220, 40, 30, 150",  // resized
        "gauge01=wheelhandle!wheelhandle, 200, 40, 30, 150",  // moved
    };
    for (const char* line : undone_to) {
        ASSERT_FALSE(viewer.undo());
        EXPECT_EQ(selected_line(), line);
    }
    EXPECT_EQ(viewer.undo().value_or("undone"), "nothing to undo");
    EXPECT_FALSE(viewer.panel_unsaved()) << "the text is the file's again";
    EXPECT_TRUE(same_pixels(viewer.picture(), first));
    ASSERT_FALSE(viewer.save_panel());
    EXPECT_EQ(file_text(panel), read);

    for (std::size_t redone = 0; redone < std::size(undone_to); ++redone) ASSERT_FALSE(viewer.redo());
    EXPECT_EQ(viewer.redo().value_or("redone"), "nothing to redo");
    EXPECT_EQ(selected_line(), "(none selected)") << "the lamps removed again";
    ASSERT_FALSE(viewer.undo());
    ASSERT_FALSE(viewer.undo());
    viewer.select(0);
    ASSERT_FALSE(viewer.nudge(1, 1));
    EXPECT_EQ(viewer.redo().value_or("redone"), "nothing to redo") << "a change after an undo drops what was undone";
}

// Undoing a change made in another window shows that window, the gauge selected.
TEST(ViewerLayoutWindows, UndoShowsTheWindowTheChangeWasMadeIn) {
    gaugetest::ScratchFolder folder("viewer_layout_windows");
    const std::filesystem::path panel = two_windows::write_panel(folder.path());
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, {.path = panel, .panel = true}));
    ASSERT_FALSE(viewer.set_layout_mode(true));
    ASSERT_FALSE(viewer.show_window(1));
    viewer.select(0);
    ASSERT_FALSE(viewer.nudge(5, 0));
    ASSERT_FALSE(viewer.show_window(0));
    ASSERT_FALSE(viewer.undo());
    EXPECT_EQ(viewer.window_shown(), 1u);
    EXPECT_EQ(viewer.selection()->line, "gauge00=wheelhandle!wheelhandle, 12, 8, 15, 75");
    ASSERT_FALSE(viewer.show_window(0));
    ASSERT_FALSE(viewer.redo());
    EXPECT_EQ(viewer.window_shown(), 1u);
    EXPECT_EQ(viewer.selection()->line, "gauge00=wheelhandle!wheelhandle, 17, 8, 15, 75");
}

// With a snap, a dragged edge comes to rest on an edge of the window or of another gauge
// within 6 pixels (12 units here), else the gauge's first edge on the grid; each is told as
// a guide while the drag holds.
TEST_F(ViewerLayout, SnapsHoldAnEdgeToTheGridOrToAnotherEdge) {
    const struct {
        int grid;
        PIXPOINT by;  // of the handle's body, from (200, 40) in design units, in pixels
        const char* place;
        std::vector<gaugeview::GuideLine> guides;
    } cases[] = {
        {0, {7, 3}, "214, 46", {}},
        // (254, 60): no edge within reach of the handle's.
        {10, {27, 10}, "250, 60", {{true, 125, false}, {false, 30, false}}},
        {5, {-22, 10}, "154, 60", {{true, 77, true}, {false, 30, false}}},  // its left on the lamps' right
        {1, {83, 10}, "370, 60", {{true, 200, true}, {false, 30, false}}},  // its right on the window's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("grid " + std::to_string(c.grid) + ", " + c.place);
        viewer.set_snap(c.grid);
        click(viewer, handle_alone);
        viewer.press(handle_alone);
        viewer.move(plus(handle_alone, c.by));
        const std::vector<gaugeview::GuideLine> guides = viewer.guides();
        ASSERT_EQ(guides.size(), c.guides.size());
        for (std::size_t i = 0; i < guides.size(); ++i) {
            EXPECT_EQ(guides[i].upright, c.guides[i].upright);
            EXPECT_EQ(guides[i].at_px, c.guides[i].at_px);
            EXPECT_EQ(guides[i].to_edge, c.guides[i].to_edge);
        }
        viewer.release();
        EXPECT_TRUE(viewer.guides().empty()) << "shown while the drag holds";
        EXPECT_EQ(selected_line(), std::string("gauge01=wheelhandle!wheelhandle, ") + c.place + ", 30, 150");
        ASSERT_FALSE(viewer.undo());
    }
}

// The gauges of the panel's folder, each module loaded by gaugehost in a child of its own,
// one that is no gauge module named with why; the one chosen is added at the pointer on a
// new line after the window's last, at its default size, and Delete takes it away again.
TEST_F(ViewerLayout, GaugesOfTheFolderAreAddedAtThePointerAndRemoved) {
    std::ofstream(folder.path() / "notes.gau") << "not a module";
    viewer.list_modules_with(gaugehost_program());  // listed again, with the notes
    const std::vector<gaugeview::GaugeChoice>& choices = viewer.gauge_choices();
    std::vector<std::string> names;
    for (const gaugeview::GaugeChoice& choice : choices) {
        names.push_back(choice.refused ? choice.module : choice.name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"notes", "speeddial!speeddial", "splitswitch!splitswitch",
                                               "wheelhandle!wheelhandle", "wheellamps!wheellamps"}));
    ASSERT_TRUE(choices[0].refused);
    EXPECT_EQ(viewer.add_gauge(0, nothing_there).value_or("added"), "notes.gau: " + *choices[0].refused);
    EXPECT_EQ(viewer.default_size(choices[1]), (PIXPOINT{100, 100}));
    EXPECT_EQ(viewer.default_size(choices[2]), (PIXPOINT{100, 94}));

    const std::string read = file_text(panel);
    ASSERT_FALSE(viewer.add_gauge(1, nothing_there));
    EXPECT_EQ(selected_line(), "gauge03=speeddial!speeddial, 120, 210");
    EXPECT_EQ(viewer.selection()->position_px, (PIXPOINT{60, 105}));
    EXPECT_EQ(viewer.selection()->size_px, (PIXPOINT{50, 50}));
    EXPECT_TRUE(viewer.side_panel().problems.size() == 1 &&
                viewer.side_panel().problems[0].find("gauge03 speeddial!speeddial: reaches") != std::string::npos)
        << "told as gaugehost tells it: past the bottom edge";
    ASSERT_FALSE(viewer.save_panel());
    EXPECT_EQ(file_text(panel), read + "gauge03=speeddial!speeddial, 120, 210\r\n");
    ticks(viewer, 2);
    EXPECT_TRUE(same_pixels(viewer.picture(), gaugehost_still(panel, "Window00")));

    ASSERT_FALSE(viewer.remove_selected());
    EXPECT_FALSE(viewer.selection());
    EXPECT_EQ(viewer.remove_selected().value_or("removed"), "no gauge selected: click one, or Tab to the first");
    ASSERT_FALSE(viewer.save_panel());
    EXPECT_EQ(file_text(panel), read);
}

// A file changed by another program is told once; saving over it is the window's question,
// and reading it again is a change like any other, undone to the edits before it.
TEST_F(ViewerLayout, AFileChangedOnDiskIsToldAndReadAgainAsAChange) {
    viewer.select(0);
    ASSERT_FALSE(viewer.nudge(2, 0));
    EXPECT_FALSE(viewer.panel_changed_on_disk());
    EXPECT_FALSE(viewer.newly_changed_on_disk());
    std::string other = file_text(panel);
    other.replace(other.find("200, 40"), 7, "250, 60");
    write_file(panel, other);
    EXPECT_TRUE(viewer.panel_changed_on_disk());
    EXPECT_TRUE(viewer.newly_changed_on_disk());
    EXPECT_FALSE(viewer.newly_changed_on_disk()) << "told once";

    ASSERT_FALSE(viewer.reload_panel());
    EXPECT_FALSE(viewer.panel_changed_on_disk());
    EXPECT_FALSE(viewer.panel_unsaved());
    viewer.select(1);
    EXPECT_EQ(selected_line(), "gauge01=wheelhandle!wheelhandle, 250, 60, 30, 150");
    EXPECT_EQ(viewer.selection()->position_px, (PIXPOINT{125, 30}));
    ASSERT_FALSE(viewer.undo());
    EXPECT_TRUE(viewer.panel_unsaved());
    viewer.select(0);
    EXPECT_EQ(selected_line(), "gauge00=wheellamps!wheellamps, 22, 20, 134, 136") << "the edit before, back";

    write_file(panel, "[Views]\r\n");
    ASSERT_TRUE(viewer.reload_panel());
    EXPECT_EQ(selected_line(), "gauge00=wheellamps!wheellamps, 22, 20, 134, 136")
        << "a file without windows is not taken";
}

TEST_F(ViewerLayout, ThePointersDesignPointIsTheUnitItLiesIn) {
    EXPECT_EQ(viewer.design_point({100, 21}), (PIXPOINT{200, 42}));
    ASSERT_FALSE(viewer.set_scale(2));
    EXPECT_EQ(viewer.design_point({101, 21}), (PIXPOINT{101, 21}));
    ASSERT_TRUE(opens(viewer, module_request("wheellamps")));
    EXPECT_EQ(viewer.design_point({101, 21}), (PIXPOINT{50, 10})) << "a module's pixels at scale 1";
}

}  // namespace
