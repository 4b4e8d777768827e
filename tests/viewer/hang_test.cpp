// Module code that hangs while the viewer runs: the watchdog takes the call back as a fault,
// so every gauge is closed and marked with the hang's message, and the viewer stays open and
// goes on. A program of its own, since the failure holds for the whole process.
#include <gtest/gtest.h>

#include "base/watchdog.h"
#include "draw/closed_mark.h"
#include "printers.h"
#include "viewed_files.h"

namespace {

using gaugeview::Viewer;
using namespace viewer_test;

TEST(ViewerHang, AHungUpdateClosesEveryGaugeAndTheViewerStaysOpen) {
    panelhost::set_module_time_limit(0.5);
    gaugetest::ScratchFolder folder("viewer_hang");
    // The fixture's 2 x 2 background drawn 20 x 20 at (10, 10), beside the lamps.
    const std::filesystem::path panel =
        panel_with(folder, {fixture_path("misbehaving_gauges"), module_path("wheellamps")},
                   "size_mm=200,100\ngauge00=misbehaving_gauges!hang_update, 10, 10, 20, 20\n"
                   "gauge01=wheellamps!wheellamps, 100, 10\n");
    Viewer viewer;
    const std::optional<std::string> opened = viewer.open({.path = panel, .panel = true});
    ASSERT_FALSE(opened) << *opened;
    viewer.tick();

    const std::vector<std::string> closed = viewer.closed_gauges();
    ASSERT_EQ(closed.size(), 2u);
    for (const std::string& error : closed) EXPECT_EQ(error, "module hung in hang_update update for 0.5 s");
    viewer.tick();
    EXPECT_TRUE(viewer.showing());
    EXPECT_EQ(viewer.picture().at(10, 10), panelhost::closed_mark_red);
    EXPECT_EQ(viewer.picture().at(100, 10), panelhost::closed_mark_red);
}

}  // namespace
