// Bad input to the window: what cannot be opened leaves what is open, with gaugehost's own
// words for why on the status line; a panel's window opens with what can be drawn, its
// problems told; a gauge that misuses the host is closed and marked while the others run on. And gaugeview's command line: --help, --version, and bad arguments
// refused with one line and exit code 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "build_version.h"
#include "child_process.h"
#include "scratch_folder.h"
#include "window_driver.h"

namespace viewer_window {
namespace {

TEST(ViewerWindowBadInput, WhatCannotBeOpenedLeavesWhatIsOpen) {
    const gaugetest::ScratchFolder scratch("bad_input");
    const auto not_a_module = written(scratch.path() / "not_a_module.gau", "this is text, not a library\n");
    const std::string missing = (gauges_folder() / "no_such_module.gau").string();
    const std::string folder = gauges_folder().string();
    const struct {
        const char* what;
        gaugeview::ViewRequest request;
        std::vector<std::string> gaugehost_arguments;
    } cases[] = {
        {"a text file named .gau", {.path = not_a_module}, {not_a_module.string(), "--dump"}},
        {"a module that is not there", {.path = missing}, {missing}},
        {"a gauge the module lacks",
         {.path = module_path("wheellamps"), .gauge = "nosuch"},
         {module_path("wheellamps").string(), "--gauge", "nosuch"}},
        {"a panel window the file lacks",
         {.path = example_panel(), .panel = true, .window = "Window07", .gauges_folder = gauges_folder()},
         {"--panel", example_panel().string(), "--window", "Window07", "--gauges", folder}},
    };
    WindowDriver driver("wheelhandle");
    const std::string title = driver.viewer().title();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // What gaugehost says of the same input.
        const gaugetest::ProgramRun run = gaugehost(c.gaugehost_arguments);
        EXPECT_NE(run.exit_code, 0u) << "gaugehost took it: " << run.out;
        const std::string expected = gaugehost_error(run);
        ASSERT_FALSE(expected.empty());
        driver.window().open(c.request);
        EXPECT_NE(driver.window().status_text().find(expected), std::string::npos)
            << "status: " << driver.window().status_text() << "\ngaugehost: " << expected;
        EXPECT_TRUE(IsWindow(driver.handle()));
        EXPECT_EQ(driver.viewer().title(), title) << "what was open stays open";
        driver.click({7, 40});
        driver.frames(1);
    }
    EXPECT_EQ(driver.viewer().side_panel().key_events.size(), std::size(cases)) << "the handle answered every click";
}

// A panel window with a line cut short and a module that is not there: it opens, the status
// line tells how many problems there are and the first as gaugehost does, the side panel
// every one.
TEST(ViewerWindowBadInput, APanelWindowOpensWithItsProblemsTold) {
    const gaugetest::ScratchFolder scratch("panel_problems");
    const auto panel = written(scratch.path() / "problems.cfg", "[Window00]\nsize_mm=200,100\n"
                                                                "gauge00=wheellamps!wheellamps, 10\n"
                                                                "gauge01=nosuchmodule!lamps, 0, 0, 50, 50\n"
                                                                "gauge02=wheelhandle!wheelhandle, 100, 10, 15, 75\n");
    const gaugetest::ProgramRun run = gaugehost({"--panel", panel.string(), "--gauges", gauges_folder().string()});
    EXPECT_NE(run.exit_code, 0u) << "gaugehost draws no window with an error";
    const std::vector<std::string> told = viewer_test::gaugehost_lines(run);
    ASSERT_EQ(told.size(), 2u) << run.err;

    WindowDriver driver("wheellamps");
    driver.window().open({.path = panel, .panel = true, .gauges_folder = gauges_folder()});
    EXPECT_EQ(driver.viewer().title(), "problems.cfg, Window00");
    EXPECT_EQ(driver.viewer().side_panel().problems, told);
    const std::string status = driver.window().status_text();
    EXPECT_NE(status.find("opened problems.cfg, 2 problems, the first: " + told[0]), std::string::npos) << status;
    driver.click({107, 50});
    driver.frames(1);
    EXPECT_EQ(side_value(driver.viewer().side_panel().aircraft, "gear handle"), "down") << "the handle answers";
}

// A panel of the lamps and a gauge whose update, after a few good frames, hands the host's
// plot service an element that is no gauge's root: that gauge is closed and named, and the
// lamps run on.
TEST(ViewerWindowBadInput, GaugeThatMisusesTheHostIsClosedAndTheOthersRunOn) {
    // The panel and its modules in one folder: the lamps' and the misusing fixture's.
    const gaugetest::ScratchFolder folder("misusing_panel");
    // The two rectangles do not overlap: the lamps cover 67 by 68 from 0, 0 and the misusing gauge
    // starts at x 100. A click can therefore be aimed at the lamps alone.
    const auto panel = panel_with(folder, {module_path("wheellamps"), fixture_path("misusing_update")},
                                  "size_mm=200,100\n"
                                  "gauge00=wheellamps!wheellamps, 0, 0, 67, 68\n"
                                  "gauge01=misusing_update!malformed, 100, 10, 16, 16\n");
    WindowDriver driver({.path = panel, .panel = true});
    driver.frames(2);
    // Nothing may be closed after two frames. This shows that the gauge loaded and ran, so the
    // closing found later comes from its update and not from opening the panel.
    ASSERT_TRUE(driver.viewer().closed_gauges().empty());
    driver.frames(18);
    const auto closed = driver.viewer().closed_gauges();
    // Exactly one, so the lamps were not closed along with it. It is an ASSERT because closed[0]
    // is read next.
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_NE(closed[0].find("malformed"), std::string::npos) << closed[0];
    EXPECT_NE(driver.window().status_text().find(closed[0]), std::string::npos)
        << "the status line tells it: " << driver.window().status_text();
    EXPECT_TRUE(IsWindow(driver.handle()));
    // The counter is read after the gauge was closed, so the three frames that follow run without
    // it, and each must still count.
    const std::uint32_t frame = driver.window().frame();
    driver.frames(3);
    EXPECT_EQ(driver.window().frame(), frame + 3) << "the clock runs on";

    // Inside the lamps' rectangle and outside that of the closed gauge, so the key event checked
    // below can only come from the gauge that is still running.
    driver.click({30, 30});
    driver.frames(2);
    const auto events = driver.viewer().side_panel().key_events;
    ASSERT_FALSE(events.empty());
    EXPECT_NE(events[0].value.find("0x10022"), std::string::npos) << describe(events);
}

// Runs the real program as a child process, so the tests see the exit code and the two output
// streams just as a caller at the command line would.
gaugetest::ProgramRun gaugeview(const std::vector<std::string>& arguments) {
    return gaugetest::run_program(gaugeview_path(), arguments, 60000);
}

TEST(GaugeviewCommandLine, HelpAndVersionOnStandardOutput) {
    const gaugetest::ProgramRun help = gaugeview({"--help"});
    EXPECT_EQ(help.exit_code, 0u);
    EXPECT_TRUE(help.out.starts_with("usage: gaugeview MODULE.gau")) << help.out;
    for (const char* option : {"--gauge", "--scale", "--panel", "--window", "--gauges", "--frame-cost", "--version",
                               "--token", "--token-raw", "--fail", "--night", "--airspeed", "--scenario"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const gaugetest::ProgramRun version = gaugeview({"--version"});
    EXPECT_EQ(version.exit_code, 0u);
    EXPECT_EQ(version.out, std::string("gaugeview ") + gaugetest::project_version + "\n");
}

TEST(GaugeviewCommandLine, BadArgumentsGiveOneLineAndExitCode1) {
    const std::string gau = module_path("wheellamps").string();
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{gau, "--bogus"}, "unknown option: --bogus (see --help)"},
        {{gau, "--updates", "3"}, "unknown option: --updates (see --help)"},  // gaugehost's alone
        {{gau, gau}, "more than one module given: "},
        {{gau, "--scale", "5"}, "--scale: expected 1 to 4, got: 5"},
        {{gau, "--scale=1.5"}, "--scale: expected 1 to 4, got: 1.5"},
        {{gau, "--scale"}, "--scale: missing its value"},
        {{gau, "--frame-cost=yes"}, "--frame-cost: takes no value"},
        {{gau, "--window", "Window01"}, "--window and --gauges go with --panel"},
        {{"--panel", "panel.cfg", gau}, "--panel takes no module: "},
        {{"--panel", "panel.cfg", "--gauge", "lamps"}, "--gauge goes with a module"},
        {{"--gauge", "lamps"}, "--gauge: no module given (see --help)"},
        {{"--panel", "a.cfg", "--panel", "b.cfg"}, "--panel: given more than once"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& argument : c.arguments) line += " " + argument;
        SCOPED_TRACE("gaugeview" + line);
        const gaugetest::ProgramRun run = gaugeview(c.arguments);
        EXPECT_EQ(run.exit_code, 1u);
        EXPECT_TRUE(run.err.starts_with(std::string("gaugeview: ") + c.message)) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// The start options are gaugehost's, read by the same code: a bad value is refused with
// gaugehost's own line, exit code 1.
TEST(GaugeviewCommandLine, StartOptionsAreRefusedAsGaugehostRefusesThem) {
    const std::string gau = module_path("wheellamps").string();
    gaugetest::ScratchFolder folder("gaugeview-start-options");
    const std::filesystem::path scenario = folder.path() / "bad.txt";
    std::ofstream(scenario) << "0 airspeed 120\n2 drag 1,1 -> 2,2 over 0\n";
    const std::vector<std::vector<std::string>> cases = {
        {"--token", "332"},
        {"--token", "x=1"},
        {"--token", "4294967296=1"},
        {"--token", "332=one"},
        {"--token-raw", "307=12"},
        {"--token-raw", "307=00000000000000zz"},
        {"--fail", "hydraulics"},
        {"--airspeed", "-1"},
        {"--airspeed", "fast"},
        {"--airspeed", "inf"},
        {"--scenario", scenario.string()},
        {"--scenario", (folder.path() / "absent.txt").string()},
        {"--night=yes"},
    };
    for (const std::vector<std::string>& options : cases) {
        std::vector<std::string> arguments = {gau};
        arguments.insert(arguments.end(), options.begin(), options.end());
        SCOPED_TRACE(options.front() + (options.size() > 1 ? " " + options.back() : ""));
        const gaugetest::ProgramRun view = gaugeview(arguments);
        const gaugetest::ProgramRun host = gaugehost(arguments);
        EXPECT_EQ(view.exit_code, 1u);
        EXPECT_EQ(host.exit_code, 1u);
        ASSERT_TRUE(view.err.starts_with("gaugeview: ")) << view.err;
        ASSERT_TRUE(host.err.starts_with("gaugehost: ")) << host.err;
        EXPECT_EQ(view.err.substr(11), host.err.substr(11));
        EXPECT_EQ(std::count(view.err.begin(), view.err.end(), '\n'), 1) << view.err;
    }
}

}  // namespace
}  // namespace viewer_window
