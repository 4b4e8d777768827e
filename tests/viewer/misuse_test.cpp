// A gauge that misuses the host while the viewer runs: that gauge is closed and marked at its
// place with gaugehost's error, the other gauge of the window runs on; gaugehost itself still
// stops at the same error.
#include <gtest/gtest.h>

#include "draw/closed_mark.h"
#include "gaugehost_exit_codes.h"
#include "printers.h"
#include "viewed_files.h"

namespace {

using gaugeview::Viewer;
using namespace viewer_test;

// The fixture, which misuses the host at an update some frames in, drawn 16 x 16 at (10, 10),
// beside the lamps at (100, 10).
constexpr PIXPOINT fixture_at{10, 10};
constexpr int fixture_side_px = 16;
constexpr PIXPOINT lamps_click{130, 40};

std::filesystem::path misuse_panel(const gaugetest::ScratchFolder& folder) {
    return panel_with(folder, {fixture_path("misusing_update"), module_path("wheellamps")},
                      "size_mm=200,100\nbackground_color=40,40,48\n"
                      "gauge00=misusing_update!malformed, 10, 10, 16, 16\n"
                      "gauge01=wheellamps!wheellamps, 100, 10, 67, 68\n");
}

TEST(ViewerMisuse, AMisusingGaugeIsClosedAndMarkedWhileTheOtherRunsOn) {
    gaugetest::ScratchFolder folder("viewer_misuse");
    const std::filesystem::path panel = misuse_panel(folder);
    Viewer viewer;
    const std::optional<std::string> opened = viewer.open({.path = panel, .panel = true});
    ASSERT_FALSE(opened) << *opened;
    viewer.press(lamps_click);
    // Ticks until the fixture misuses the host.
    const auto ticks_until_closed = [&viewer] {
        int ticks = 0;
        while (viewer.closed_gauges().empty() && ticks < 100) {
            viewer.tick();
            ++ticks;
        }
        return ticks;
    };
    const int misused_update = ticks_until_closed();
    ASSERT_EQ(viewer.closed_gauges().size(), 1u);
    EXPECT_GT(misused_update, 1) << "it ran well before";

    // gaugehost runs the same window up to the frame before without a word, and stops at
    // that frame with the viewer's error line.
    const gaugetest::ProgramRun earlier =
        gaugehost({"--panel", panel.string(), "--updates", std::to_string(misused_update - 1)});
    EXPECT_EQ(earlier.exit_code, 0u) << earlier.err;
    const gaugetest::ProgramRun run =
        gaugehost({"--panel", panel.string(), "--updates", std::to_string(misused_update)});
    EXPECT_EQ(run.exit_code, gaugetest::exit_run_failed) << "gaugehost still stops at the first error";
    const std::string said = gaugehost_error(run);
    EXPECT_EQ(viewer.closed_gauges()[0], said);
    EXPECT_NE(said.find("element_list_plot"), std::string::npos) << said;

    // Marked: the box's edge and both diagonals red over a dark fill.
    const panelhost::Pixels& picture = viewer.picture();
    const int last = fixture_side_px - 1;
    for (const PIXPOINT at : {PIXPOINT{0, 0}, PIXPOINT{last, 0}, PIXPOINT{0, last}, PIXPOINT{last, last},
                              PIXPOINT{8, 0}, PIXPOINT{5, 5}, PIXPOINT{last - 5, 5}}) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
        EXPECT_EQ(picture.at(fixture_at.x + at.x, fixture_at.y + at.y), panelhost::closed_mark_red);
    }
    EXPECT_EQ(picture.at(fixture_at.x + 8, fixture_at.y + 3), panelhost::closed_mark_fill);
    EXPECT_EQ(viewer.pointer_at({fixture_at.x + 5, fixture_at.y + 5}).tooltip, "") << "no areas answer there";

    // The lamps go on: the click sent, the gear travelling, the window drawn anew each frame.
    const panelhost::Pixels before = viewer.picture();
    for (int i = 0; i < 5 * 18; ++i) viewer.tick();
    EXPECT_EQ(viewer.side_panel().key_events.size(), 1u);
    EXPECT_TRUE(viewer.picture().rgba != before.rgba) << "the lamps from striped to green";
    EXPECT_EQ(viewer.pointer_at(lamps_click).cursor, Cursor::hand);
    EXPECT_EQ(viewer.closed_gauges().size(), 1u);

    // A new scale opens the fixture afresh; it misuses the host again as many updates later.
    ASSERT_FALSE(viewer.set_scale(2));
    EXPECT_TRUE(viewer.closed_gauges().empty());
    EXPECT_EQ(ticks_until_closed(), misused_update);
    EXPECT_EQ(viewer.picture().at(2 * fixture_at.x, 2 * fixture_at.y), panelhost::closed_mark_red);
}

}  // namespace
