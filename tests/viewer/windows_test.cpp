// A panel of several windows in the viewer: the window named as gaugehost names it, one
// aircraft and one clock for every window shown, each window's background, and every
// problem of a window listed, in gaugehost's words, while the window opens with what can be
// drawn.
#include <gtest/gtest.h>

#include <fstream>

#include "draw/closed_mark.h"
#include "printers.h"
#include "viewed_files.h"

namespace {

using gaugeview::Viewer;
using namespace viewer_test;
using namespace viewer_test::two_windows;

gaugeview::ViewRequest in_window(const std::filesystem::path& panel, std::optional<std::string> window = std::nullopt) {
    return {.path = panel, .panel = true, .window = std::move(window)};
}

// The gear handle clicked in the second window, the gear let down; back in the first, its
// lamps show the gear down as gaugehost draws it.
TEST(ViewerWindows, OneAircraftAndOneClockServeEveryWindow) {
    gaugetest::ScratchFolder folder("viewer_two_windows");
    const std::filesystem::path panel = write_panel(folder.path());
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, in_window(panel)));
    EXPECT_EQ(viewer.windows(), (std::vector<std::string>{"Lamps", "Handle"}));
    EXPECT_EQ(viewer.window_shown(), 0u) << "the first by default";
    EXPECT_EQ(viewer.title(), "panel.cfg, Window00 (Lamps)");
    ticks(viewer, 3);
    const panelhost::Pixels lamps_up = cut(viewer.picture(), lamps_at, lamps_size);

    ASSERT_FALSE(viewer.show_window(1));
    EXPECT_EQ(viewer.window_shown(), 1u);
    EXPECT_EQ(viewer.title(), "panel.cfg, Window01 (Handle)");
    EXPECT_EQ(viewer.picture().width, handle_window_size.x);
    EXPECT_EQ(viewer.picture().height, handle_window_size.y);
    EXPECT_EQ(viewer.frames(), 3u) << "the clock goes on";
    viewer.press(handle_click);
    viewer.release();
    ticks(viewer, 5 * 18);
    ASSERT_EQ(viewer.side_panel().key_events.size(), 1u);
    EXPECT_EQ(viewer.side_panel().key_events[0].value, "0x10022 value 0: gear handle toggled");
    EXPECT_EQ(viewer.side_panel().key_events[0].label, "frame 3");

    ASSERT_FALSE(viewer.show_window(0));
    EXPECT_EQ(viewer.frames(), 3u + 5 * 18);
    EXPECT_EQ(viewer.side_panel().key_events.size(), 1u) << "the key events go on too";
    EXPECT_EQ(line_value(viewer.side_panel().aircraft, "gear handle"), "down");
    ticks(viewer, 1);
    EXPECT_FALSE(same_pixels(cut(viewer.picture(), lamps_at, lamps_size), lamps_up));
    const panelhost::Pixels gear_down =
        gaugehost_still(panel, "Window00", {"--token", "332=16383", "--token", "333=16383", "--token", "334=16383"});
    EXPECT_TRUE(same_pixels(viewer.picture(), gear_down)) << "the lamps green, as gaugehost draws the gear down";
}

TEST(ViewerWindows, AnotherWindowIsRefusedWhereItCannotBeShown) {
    gaugetest::ScratchFolder folder("viewer_window_refused");
    const std::filesystem::path panel = write_panel(folder.path());
    Viewer viewer;
    EXPECT_EQ(viewer.show_window(0).value_or("shown"), "no panel is shown, so no window of one");
    ASSERT_TRUE(opens(viewer, module_request("wheellamps")));
    EXPECT_TRUE(viewer.windows().empty());
    EXPECT_FALSE(viewer.window_shown());
    EXPECT_EQ(viewer.show_window(0).value_or("shown"), "no panel is shown, so no window of one");

    ASSERT_TRUE(opens(viewer, in_window(panel)));
    EXPECT_EQ(viewer.show_window(2).value_or("shown"), "panel.cfg has 2 windows: no window 3");
    viewer.start_recording(folder.path() / "recording.png");
    EXPECT_EQ(viewer.show_window(1).value_or("shown"), "stop the recording first: its frames are all of one size");
    EXPECT_FALSE(viewer.show_window(0)) << "the window shown is shown still";
    viewer.stop_recording();
    EXPECT_EQ(viewer.window_shown(), 0u);
}

// --window names a window by its section, title or ident, in any case, as gaugehost's does.
TEST(ViewerWindows, AWindowIsNamedBySectionTitleOrIdentInAnyCase) {
    gaugetest::ScratchFolder folder("viewer_window_names");
    const std::filesystem::path panel = write_panel(folder.path());
    const struct {
        std::optional<std::string> name;
        std::size_t shown;
    } cases[] = {
        {std::nullopt, 0}, {"Window01", 1}, {"window00", 0}, {"HANDLE", 1}, {"lamps", 0}, {"2001", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.value_or("(no name)"));
        Viewer viewer;
        ASSERT_TRUE(opens(viewer, in_window(panel, c.name)));
        EXPECT_EQ(viewer.window_shown(), c.shown);
    }
    const gaugetest::ProgramRun run = gaugehost({"--panel", panel.string(), "--window", "Gear"});
    ASSERT_NE(run.exit_code, 0u);
    Viewer viewer;
    EXPECT_EQ(viewer.open(in_window(panel, "Gear")).value_or("opened"), gaugehost_error(run));
}

// The side panel says which window is shown and what its background is.
TEST(ViewerWindows, TheSidePanelNamesTheWindowAndItsBackground) {
    gaugetest::ScratchFolder folder("viewer_window_lines");
    const std::filesystem::path panel = write_panel(folder.path());
    std::ofstream(folder.path() / "missing.cfg") << "[Window00]\nfile=nowhere.bmp\nsize_mm=50,50\n";
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, in_window(panel)));
    const struct {
        std::vector<gaugeview::SideLine> lines;
    } expected[] = {
        {{{"window", "Window00"}, {"title", "Lamps"}, {"ident", "none"}, {"background", "lamps.bmp, 100 x 80 px"}}},
        {{{"window", "Window01"}, {"title", "Handle"}, {"ident", "2001"}, {"background", "none"}}},
    };
    for (std::size_t window = 0; window < std::size(expected); ++window) {
        SCOPED_TRACE("window " + std::to_string(window + 1));
        ASSERT_FALSE(viewer.show_window(window));
        const std::vector<gaugeview::SideLine> lines = viewer.side_panel().window;
        ASSERT_EQ(lines.size(), expected[window].lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].label, expected[window].lines[i].label);
            EXPECT_EQ(lines[i].value, expected[window].lines[i].value);
        }
    }

    ASSERT_TRUE(opens(viewer, in_window(folder.path() / "missing.cfg")));
    const std::string background = line_value(viewer.side_panel().window, "background");
    EXPECT_TRUE(background.starts_with("file=nowhere.bmp: ")) << background;
    EXPECT_NE(background.find("not found"), std::string::npos) << background;
    EXPECT_TRUE(viewer.side_panel().problems.at(0).ends_with(background)) << "the problem it is";
}

// The background is drawn at the window's size; its pure black is see-through, so that the
// window shows what lies behind it, as the simulator shows the cockpit through it.
TEST(ViewerWindows, TheBackgroundIsDrawnAndItsPureBlackIsSeeThrough) {
    gaugetest::ScratchFolder folder("viewer_background");
    const std::filesystem::path panel = write_panel(folder.path());
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, in_window(panel)));
    const struct {
        PIXPOINT at;
        panelhost::Rgba shown;
    } cases[] = {
        {{50, 78}, lamps_background.colour},  // below the lamps
        {{2, 2}, lamps_background.colour},
        {lamps_background.black_at, {0, 0, 0, 0}},
        {{95, 75}, {0, 0, 0, 0}},  // the black box's last pixel
    };
    for (int scale : {1, 2}) {
        ASSERT_FALSE(viewer.set_scale(scale));
        for (const auto& c : cases) {
            SCOPED_TRACE("scale " + std::to_string(scale) + ", " + std::to_string(c.at.x) + "," + std::to_string(c.at.y));
            EXPECT_EQ(viewer.picture().at(c.at.x * scale, c.at.y * scale), c.shown);
        }
    }
}

// A window with a module not there, a line that cannot be read, a key the host does not
// use and a background missing: it opens with the gauge that can be drawn, the other marked
// in its place, and lists every problem as gaugehost tells it.
TEST(ViewerProblems, EveryProblemIsListedAndTheWindowOpensWithWhatCanBeDrawn) {
    gaugetest::ScratchFolder folder("viewer_problems");
    const std::filesystem::path panel = panel_with(folder, {module_path("wheellamps")},
                                                   "size_mm=200,100\n"
                                                   "background_color=40,40,48\n"
                                                   "shade=3\n"
                                                   "gauge00=nosuch!gauge, 100, 10, 40, 30\n"
                                                   "gauge01=wheellamps!wheellamps, 10, 10, 67, 68\n"
                                                   "gauge02=wheellamps!wheellamps, 10, ten\n"
                                                   "file=missing.bmp\n");
    const gaugetest::ProgramRun run = gaugehost({"--panel", panel.string()});
    EXPECT_NE(run.exit_code, 0u) << "gaugehost draws no window with an error";
    const std::vector<std::string> told = gaugehost_lines(run);
    ASSERT_EQ(told.size(), 4u) << run.err;

    Viewer viewer;
    ASSERT_TRUE(opens(viewer, {.path = panel, .panel = true}));
    EXPECT_EQ(viewer.side_panel().problems, told);
    EXPECT_NE(told[1].find("module nosuch.gau not found in " + folder.path().string()), std::string::npos)
        << "where it was looked for: " << told[1];
    EXPECT_TRUE(viewer.closed_gauges().empty()) << "not opened is not closed for misuse";
    EXPECT_EQ(viewer.picture().at(100, 10), panelhost::closed_mark_red) << "marked in its place";
    EXPECT_EQ(viewer.picture().at(139, 39), panelhost::closed_mark_red);

    viewer.press({40, 40});
    ticks(viewer, 2);
    EXPECT_EQ(line_value(viewer.side_panel().aircraft, "gear handle"), "down") << "the lamps answer";
    ASSERT_FALSE(viewer.set_scale(2));
    EXPECT_EQ(viewer.side_panel().problems, told) << "the same at every scale";
    EXPECT_EQ(viewer.picture().at(200, 20), panelhost::closed_mark_red);
}

// The problems are those of the window at the scale drawn: a gauge drawn larger than the host
// draws any is named at that scale alone, as gaugehost names the same line drawn as large.
TEST(ViewerProblems, TheProblemsAreThoseOfTheScaleDrawn) {
    gaugetest::ScratchFolder folder("viewer_scale_problems");
    // The lamps drawn at 5 times their size: 20 times at scale 4, more than the host draws.
    const std::filesystem::path large_lamps = panel_with(
        folder, {module_path("wheellamps")}, "size_mm=400,400\ngauge00=wheellamps!wheellamps, 0, 0, 335, 340\n");
    gaugetest::ScratchFolder at_four("viewer_scale_four");
    const std::filesystem::path four_times = panel_with(
        at_four, {module_path("wheellamps")}, "size_mm=1600,1600\ngauge00=wheellamps!wheellamps, 0, 0, 1340, 1360\n");
    const gaugetest::ProgramRun run = gaugehost({"--panel", four_times.string()});
    ASSERT_NE(run.exit_code, 0u);

    Viewer viewer;
    ASSERT_TRUE(opens(viewer, {.path = large_lamps, .panel = true}));
    EXPECT_TRUE(viewer.side_panel().problems.empty());
    ASSERT_FALSE(viewer.set_scale(4));
    EXPECT_EQ(viewer.side_panel().problems, std::vector<std::string>{gaugehost_error(run)});
    ASSERT_FALSE(viewer.set_scale(1));
    EXPECT_TRUE(viewer.side_panel().problems.empty());
}

// A panel's modules are looked for where gaugehost looks: in the panel's folder, then in the
// simulator's Gauges folder of an aircraft's panel; a module in neither is named with both.
TEST(ViewerProblems, ModulesAreLookedForWhereGaugehostLooks) {
    gaugetest::ScratchFolder simulator("viewer_simulator");
    std::filesystem::create_directories(simulator.path() / "Gauges");
    std::filesystem::copy_file(module_path("wheellamps"), simulator.path() / "Gauges" / "wheellamps.gau");
    const std::filesystem::path panel =
        panel_file(simulator.path() / "Aircraft" / "Plane" / "panel", {module_path("splitswitch")},
                   "[Window00]\nsize_mm=200,100\n"
                   "gauge00=wheellamps!wheellamps, 0, 0, 67, 68\n"
                   "gauge01=splitswitch!splitswitch, 100, 0, 31, 29\n"
                   "gauge02=wheelhandle!wheelhandle, 150, 0, 15, 75\n");
    const gaugetest::ProgramRun run = gaugehost({"--panel", panel.string()});
    const std::vector<std::string> told = gaugehost_lines(run);
    ASSERT_EQ(told.size(), 1u) << run.err;
    EXPECT_NE(told[0].find(simulator.path().string()), std::string::npos) << told[0];

    Viewer viewer;
    ASSERT_TRUE(opens(viewer, {.path = panel, .panel = true}));
    EXPECT_EQ(viewer.side_panel().problems, told);
    EXPECT_EQ(viewer.pointer_at({30, 30}).cursor, Cursor::hand) << "the lamps from the simulator's Gauges";
    EXPECT_EQ(viewer.pointer_at({105, 10}).cursor, Cursor::down_arrow) << "the selector from the panel's folder";
}

}  // namespace
