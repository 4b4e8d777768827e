// gaugeview's start state and its scenario: the command line's tokens, airspeed and night
// reach the session as gaugehost's same options do, again at a reset; a scenario plays on
// the window's clock, its airspeeds, tokens and failures listed among the key events at the
// frames they act before; and what was done, saved as a scenario, is written as done and
// played by gaugehost to the window's picture at the window's frame.
#include <gtest/gtest.h>

#include <fstream>

#include "png_reader.h"
#include "printers.h"
#include "scenario/scenario.h"
#include "viewed_files.h"

namespace {

using gaugeview::Viewer;
using namespace viewer_test;

// Where the example panel.cfg places the gauges the tests reach, in its pixels at scale 1.
constexpr PIXPOINT lamps_click{550, 40};       // the lamps at (520, 10), 67 x 68
constexpr PIXPOINT power_column_top{370, 20};  // the quadrant at (330, 10), drawn 167 x 159

void steps(Viewer& viewer, int count) {
    for (int i = 0; i < count; ++i) viewer.step();
}

gaugeview::StartState fuel_on_at_120_knots() {
    return {.tokens = {{.token = 307, .raw = true, .number = 0, .bytes = 1}}, .airspeed_knots = 120.0};
}

TEST(ViewerStart, TheStartStateIsDrawnAsGaugehostDrawsTheSameOptionsAndAgainAfterAReset) {
    const std::vector<std::string> options = {"--gauges", gauges_folder().string(), "--token-raw", "307=0000000000000001",
                                              "--airspeed", "120", "--night", "--updates", "36"};
    const panelhost::Pixels drawn = gaugehost_still(example_panel(), "Window00", options);
    ASSERT_FALSE(same_pixels(drawn, gaugehost_still(example_panel(), "Window00",
                                                    {"--gauges", gauges_folder().string(), "--updates", "36"})))
        << "the options change the picture";

    Viewer viewer;  // one at a time: a module's gauge opens once in a process
    viewer.set_start(fuel_on_at_120_knots());
    viewer.set_night(true);
    ASSERT_TRUE(opens(viewer, example_panel_request()));
    ticks(viewer, 36);
    EXPECT_EQ(viewer.airspeed(), 120.0);
    EXPECT_TRUE(same_pixels(viewer.picture(), drawn));
    EXPECT_EQ(viewer.actions_as_scenario(),
              "# gaugeview's actions on " + viewer.title() + ", at scale 1, 18 frames a second\n"
              "# night was on, and is on: not an action of a scenario (gaugehost --night draws at night)\n"
              "0 token 307 raw 0000000000000001\n0 airspeed 120\n# the window showed frame 36 (gaugehost --seconds 2)\n");

    viewer.set_airspeed(300);
    viewer.press(lamps_click);
    viewer.release();
    ticks(viewer, 10);
    ASSERT_FALSE(viewer.reset_aircraft());
    ticks(viewer, 36);
    EXPECT_EQ(viewer.airspeed(), 120.0);
    EXPECT_TRUE(same_pixels(viewer.picture(), drawn)) << "a reset starts from the start state again";

    // The command line's state is for what it opens: another file opened starts without it.
    ASSERT_TRUE(opens(viewer, example_panel_request()));
    ticks(viewer, 36);
    EXPECT_EQ(viewer.airspeed(), 0.0);
    EXPECT_TRUE(same_pixels(viewer.picture(), gaugehost_still(example_panel(), "Window00",
                                                              {"--gauges", gauges_folder().string(), "--night",
                                                               "--updates", "36"})));
}

TEST(ViewerStart, AScenarioPlaysOnTheClockItsActionsListedAtTheirFrames) {
    Viewer viewer;
    gaugeview::StartState start;
    start.scenario = panelhost::parse_scenario("0.5 fail electrics\n"
                                               "1 click 550,40\n"
                                               "1.5 airspeed 80\n"
                                               "1.75 token 307 raw 0000000000000001\n"
                                               "2 repair electrics\n",
                                               "gear.txt");
    start.scenario_name = "gear.txt";
    viewer.set_start(start);
    ASSERT_TRUE(opens(viewer, example_panel_request()));
    viewer.set_paused(true);
    ticks(viewer, 40);
    EXPECT_EQ(viewer.frames(), 0u) << "paused, the scenario waits";
    steps(viewer, 9);
    EXPECT_FALSE(viewer.electrics_failed()) << "0.5 s acts before frame 9";
    steps(viewer, 1);
    EXPECT_TRUE(viewer.electrics_failed());
    steps(viewer, 30);
    EXPECT_FALSE(viewer.electrics_failed());
    EXPECT_EQ(viewer.airspeed(), 80.0);

    const std::vector<gaugeview::SideLine> expected = {
        {"frame 36", "scenario line 5: repair electrics"},
        {"frame 32", "scenario line 4: token 307 raw 0000000000000001"},
        {"frame 27", "scenario line 3: airspeed 80"},
        {"frame 18", "0x10022 value 0: gear handle toggled"},
        {"frame 9", "scenario line 1: fail electrics"},
    };
    const std::vector<gaugeview::SideLine> listed = viewer.side_panel().key_events;
    ASSERT_EQ(listed.size(), expected.size()) << listed.front().value;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(listed[i].label, expected[i].label) << "line " << i;
        EXPECT_EQ(listed[i].value, expected[i].value) << "line " << i;
    }

    // A new scale goes on where it is; a reset plays it from its start.
    ASSERT_FALSE(viewer.set_scale(2));
    EXPECT_EQ(viewer.frames(), 40u);
    EXPECT_EQ(viewer.side_panel().key_events.size(), expected.size());
    ASSERT_FALSE(viewer.reset_aircraft());
    EXPECT_TRUE(viewer.side_panel().key_events.empty());
    steps(viewer, 10);
    EXPECT_TRUE(viewer.electrics_failed()) << "from its start again";
    EXPECT_EQ(line_value(viewer.side_panel().key_events, "frame 9"), "scenario line 1: fail electrics");
}

// On the lever's module alone: a press, a held drag moved in two frames (twice in the
// second, of which the last place counts), an airspeed typed, a failure and its repair.
TEST(ViewerStart, TheActionsSavedAreWhatWasDoneAtTheFramesTheyActedBefore) {
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, module_request("powerquad")));
    viewer.set_paused(true);
    viewer.press({80, 100});
    ASSERT_TRUE(viewer.dragging());
    steps(viewer, 1);
    viewer.move({80, 110});
    steps(viewer, 2);
    viewer.move({80, 120});
    viewer.move({80, 125});
    steps(viewer, 1);
    viewer.release();
    viewer.move({0, 0});  // let go: no action
    viewer.set_airspeed(150);
    viewer.set_electrics_failed(true);
    steps(viewer, 1);
    viewer.set_electrics_failed(false);
    viewer.press({147, 100});  // between the columns: a click that reaches no area, no drag
    viewer.release();
    steps(viewer, 1);
    EXPECT_EQ(viewer.actions_as_scenario(),
              "# gaugeview's actions on powerquad.gau, at scale 1, 18 frames a second\n"
              "0 click 80,100\n"
              "0 drag 80,100 -> 80,110 over 0.0555\n"
              "0.1111 drag 80,110 -> 80,125 over 0.0555\n"
              "0.2222 airspeed 150\n"
              "0.2222 fail electrics\n"
              "0.2778 repair electrics\n"
              "0.2778 click 147,100\n"
              "# the window showed frame 6 (gaugehost --seconds 0.3333)\n");
}

// An airspeed set and a failure while a drag is held are actions of their own; the drag goes
// on after them, its later places still its own.
TEST(ViewerStart, ADragHeldAcrossOtherActionsKeepsItsPlaces) {
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, module_request("powerquad")));
    viewer.set_paused(true);
    viewer.press({80, 100});
    ASSERT_TRUE(viewer.dragging());
    viewer.set_airspeed(90);
    viewer.set_electrics_failed(true);
    steps(viewer, 1);
    viewer.move({80, 120});
    steps(viewer, 1);
    viewer.release();
    EXPECT_EQ(viewer.actions_as_scenario(),
              "# gaugeview's actions on powerquad.gau, at scale 1, 18 frames a second\n"
              "0 click 80,100\n"
              "0 drag 80,100 -> 80,120 over 0.0555\n"
              "0 airspeed 90\n"
              "0 fail electrics\n"
              "# the window showed frame 2 (gaugehost --seconds 0.1111)\n");
}

// Points are written at the scale shown when saved, those of another scale brought to it;
// a reset starts the actions afresh.
TEST(ViewerStart, TheActionsSavedHaveTheirPointsAtTheScaleShown) {
    Viewer viewer;
    ASSERT_FALSE(viewer.set_scale(2));
    ASSERT_TRUE(opens(viewer, module_request("wheellamps")));
    viewer.set_paused(true);
    viewer.press({61, 59});
    viewer.release();
    steps(viewer, 2);
    ASSERT_FALSE(viewer.set_scale(1));
    viewer.press({30, 31});
    viewer.release();
    const std::string header = "# gaugeview's actions on wheellamps.gau, at scale ";
    EXPECT_EQ(viewer.actions_as_scenario(), header + "1, 18 frames a second\n0 click 31,30\n0.1111 click 30,31\n"
                                                     "# the window showed frame 2 (gaugehost --seconds 0.1111)\n");
    ASSERT_FALSE(viewer.set_scale(2));
    EXPECT_EQ(viewer.actions_as_scenario(), header + "2, 18 frames a second\n0 click 61,59\n0.1111 click 60,62\n"
                                                     "# the window showed frame 2 (gaugehost --scale 2 --seconds 0.1111)\n");
    ASSERT_FALSE(viewer.reset_aircraft());
    EXPECT_EQ(viewer.actions_as_scenario(),
              header + "2, 18 frames a second\n# the window showed frame 0 (gaugehost --scale 2 --seconds 0)\n");
}

// A scenario's points are at its own scale, as gaugehost's --scale reads them: the window
// moves them to the scale it shows, from the start and after a new scale, and the actions
// saved hold them at the scale shown.
TEST(ViewerStart, AScenariosPointsAreAtItsScaleWhateverTheScaleShown) {
    const std::vector<panelhost::ScenarioStep> drag =
        panelhost::parse_scenario("0 drag 80,60 -> 80,140 over 0.5\n2 drag 180,60 -> 180,120 over 0.3\n", "levers.txt");
    const auto played = [&](int shown_scale, int scale_later) {
        Viewer viewer;  // one at a time: a module's gauge opens once in a process
        viewer.set_start({.scenario = drag, .scenario_name = "levers.txt", .scenario_scale = 1});
        EXPECT_FALSE(viewer.set_scale(shown_scale));
        EXPECT_TRUE(opens(viewer, module_request("powerquad")));
        ticks(viewer, 18);
        EXPECT_FALSE(viewer.set_scale(scale_later));
        ticks(viewer, 36);
        const std::vector<gaugeview::SideLine> aircraft = viewer.side_panel().aircraft;
        return std::pair(line_value(aircraft, "power lever"), line_value(aircraft, "prop lever"));
    };
    const auto at_scale_1 = played(1, 1);
    EXPECT_NE(at_scale_1.first, "0") << "the drag moved the power lever";
    EXPECT_NE(at_scale_1.second, "0") << "the second drag moved the prop lever";
    EXPECT_EQ(played(2, 2), at_scale_1);
    EXPECT_EQ(played(1, 3), at_scale_1) << "a new scale moves the steps still to come";
}

// gaugehost plays one window: the clicks and drags of the panel's other windows are left out
// of the actions saved, and counted; an airspeed is the aircraft's, in every window.
TEST(ViewerStart, TheActionsSavedAreThoseOfTheWindowShown) {
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, example_panel_request()));
    viewer.set_paused(true);
    viewer.press(lamps_click);
    viewer.release();
    steps(viewer, 2);
    ASSERT_FALSE(viewer.show_window(1));
    viewer.press({20, 21});
    viewer.release();
    viewer.set_airspeed(50);
    const auto saved = [&](const std::string& clicks) {
        return "# gaugeview's actions on " + viewer.title() + ", at scale 1, 18 frames a second\n" +
               "# clicks and drags in the panel's other windows left out: 1\n" + clicks +
               "0.1111 airspeed 50\n# the window showed frame 2 (gaugehost --seconds 0.1111)\n";
    };
    EXPECT_EQ(viewer.actions_as_scenario(), saved("0.1111 click 20,21\n"));
    ASSERT_FALSE(viewer.show_window(0));
    EXPECT_EQ(viewer.actions_as_scenario(), saved("0 click 550,40\n"));
}

// The example panel's lamps clicked and its power lever dragged down over frames, an
// airspeed and a failure, beside a scenario's own steps: the file saved, played by gaugehost
// for the window's frames, ends in the window's picture, pixel for pixel.
TEST(ViewerStart, GaugehostPlaysTheSavedActionsToTheWindowsPicture) {
    gaugetest::ScratchFolder folder("viewer_saved_actions");
    Viewer viewer;
    gaugeview::StartState start = fuel_on_at_120_knots();
    start.scenario = panelhost::parse_scenario("0.3 airspeed 0:120 2:250\n1 fail electrics\n1.6 repair electrics\n"
                                               "2 drag 440,20 -> 440,120 over 0.5\n",
                                               "given.txt");
    start.scenario_name = "given.txt";
    viewer.set_start(start);
    ASSERT_TRUE(opens(viewer, example_panel_request()));
    viewer.set_paused(true);
    steps(viewer, 3);
    viewer.press(lamps_click);
    viewer.release();
    steps(viewer, 4);
    viewer.press(power_column_top);
    for (int i = 1; i <= 6; ++i) {
        steps(viewer, i % 2 + 1);
        viewer.move({power_column_top.x, power_column_top.y + 15 * i});
    }
    steps(viewer, 1);
    viewer.release();
    steps(viewer, 21);  // into the given drag
    viewer.set_airspeed(40);
    steps(viewer, 3);  // the needle on its way
    const std::filesystem::path saved = folder.path() / "actions.txt";
    ASSERT_FALSE(viewer.save_actions(saved));

    const auto played = [&](const std::filesystem::path& scenario) {
        const std::filesystem::path still = folder.path() / "played.png";
        const gaugetest::ProgramRun run =
            gaugehost({"--panel", example_panel().string(), "--gauges", gauges_folder().string(), "--scenario",
                       scenario.string(), "--seconds", panelhost::number(viewer.frames() / 18.0), "--png", still.string()});
        EXPECT_EQ(run.exit_code, 0u) << run.err;
        return gaugetest::read_png(still);
    };
    EXPECT_TRUE(same_pixels(viewer.picture(), played(saved))) << viewer.actions_as_scenario();
    const std::filesystem::path given = folder.path() / "given.txt";
    std::ofstream(given) << "0 token 307 raw 0000000000000001\n0 airspeed 120\n0.3 airspeed 0:120 2:250\n"
                            "1 fail electrics\n1.6 repair electrics\n2 drag 440,20 -> 440,120 over 0.5\n";
    EXPECT_FALSE(same_pixels(viewer.picture(), played(given))) << "the window's own actions change the picture";
}

}  // namespace
