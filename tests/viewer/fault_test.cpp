// Module code that faults while the viewer runs: no module code may run again in the
// process, so every gauge is closed and marked with the fault's message, and the viewer
// stays open and says so; a layout made then is still saved. A program of its own, since the fault holds for the whole process.
#include <gtest/gtest.h>

#include "draw/closed_mark.h"
#include "file_contents.h"
#include "printers.h"
#include "viewed_files.h"

namespace {

using gaugeview::Viewer;
using namespace viewer_test;

TEST(ViewerFault, AFaultClosesEveryGaugeAndTheViewerStaysOpen) {
    gaugetest::ScratchFolder folder("viewer_fault");
    // The fixture's area covers its top-left 10 x 10 gauge pixels, drawn 20 x 20 at (10, 10).
    const std::filesystem::path panel =
        panel_with(folder, {fixture_path("faulting_mouse_function"), module_path("wheellamps")},
                   "size_mm=200,100\ngauge00=faulting_mouse_function!malformed, 10, 10, 20, 20\n"
                   "gauge01=wheellamps!wheellamps, 100, 10\n");
    Viewer viewer;
    const std::optional<std::string> opened = viewer.open({.path = panel, .panel = true});
    ASSERT_FALSE(opened) << *opened;
    viewer.tick();
    viewer.press({15, 15});
    viewer.release();

    const std::vector<std::string> closed = viewer.closed_gauges();
    ASSERT_EQ(closed.size(), 2u);
    for (const std::string& error : closed) {
        EXPECT_EQ(error.rfind("module faulted in malformed mouse function at 0x", 0), 0u) << error;
        EXPECT_EQ(error, closed[0]) << "the one fault's message";
    }
    viewer.tick();
    EXPECT_TRUE(viewer.showing());
    EXPECT_EQ(viewer.picture().width, 200);
    // Both boxes marked at their top-left corners: the fixture's at (10, 10), the lamps' at (100, 10).
    EXPECT_EQ(viewer.picture().at(10, 10), panelhost::closed_mark_red);
    EXPECT_EQ(viewer.picture().at(100, 10), panelhost::closed_mark_red);
    EXPECT_EQ(viewer.pointer_at({130, 40}).tooltip, "") << "the lamps closed too";

    // Laid out after the fault, whatever can be shown of the window, the edit is kept, and
    // saved.
    ASSERT_FALSE(viewer.set_layout_mode(true));
    viewer.select(1);
    viewer.nudge(10, 0);
    EXPECT_TRUE(viewer.panel_unsaved());
    ASSERT_FALSE(viewer.save_panel());
    const std::string text = gaugetest::file_text(panel);
    EXPECT_NE(text.find("gauge01=wheellamps!wheellamps, 110, 10"), std::string::npos) << text;
    const std::optional<std::string> reopened = viewer.open(module_request("wheellamps"));
    ASSERT_TRUE(reopened);
    EXPECT_NE(reopened->find("not called, since a module has faulted"), std::string::npos) << *reopened;
}

}  // namespace
