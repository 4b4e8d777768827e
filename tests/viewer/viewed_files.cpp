/*
 * Turns the test program's positional arguments into paths, program runs and view requests:
 * argument 0 is the modules' folder, 1 the example panel, 2 gaugehost's program, 3 the fixtures'
 * folder. The builders of requests and panels draw on these paths, so a changed argument order
 * breaks them together.
 */
#include "viewed_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "arguments.h"

namespace viewer_test {

std::filesystem::path gauges_folder() { return gaugetest::argument(0, "the built modules' folder"); }
std::filesystem::path module_path(const std::string& module) { return gauges_folder() / (module + ".gau"); }
std::filesystem::path example_panel() { return gaugetest::argument(1, "the example panel.cfg"); }
std::filesystem::path fixture_path(const std::string& fixture) {
    return std::filesystem::path(gaugetest::argument(3, "the malformed fixtures' folder")) / (fixture + ".gau");
}

gaugetest::ProgramRun gaugehost(const std::vector<std::string>& arguments) {
    return gaugetest::run_program(gaugetest::argument(2, "gaugehost.exe"), arguments);
}

std::string gaugehost_error(const gaugetest::ProgramRun& run) {
    const std::string prefix = "gaugehost: ";
    // The first line end must also be the last character, so a second line fails. Empty output
    // fails on the prefix, though npos would equal the wrapped size() - 1.
    const bool one_line = run.err.starts_with(prefix) && run.err.find('\n') == run.err.size() - 1;
    EXPECT_TRUE(one_line) << "one line from gaugehost: " << run.err;
    return one_line ? run.err.substr(prefix.size(), run.err.size() - prefix.size() - 1) : run.err;
}

gaugeview::ViewRequest module_request(const std::string& module) { return {.path = module_path(module)}; }

gaugeview::ViewRequest example_panel_request() {
    return {.path = example_panel(), .panel = true, .gauges_folder = gauges_folder()};
}

std::filesystem::path panel_with(const gaugetest::ScratchFolder& folder,
                                 const std::vector<std::filesystem::path>& modules, const std::string& window_lines) {
    for (const std::filesystem::path& module : modules) {
        std::filesystem::copy_file(module, folder.path() / module.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const std::filesystem::path panel = folder.path() / "panel.cfg";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(panel) << "[Window00]\n" << window_lines;
    return panel;
}

}  // namespace viewer_test
