/*
 * Turns the command line the test program is started with into the paths, module names and host
 * runs its tests ask for. The positions are fixed: 0 is the host program, 1 to 3 are paths, and 4
 * onwards are module names. The refusal check runs the host the same way and then judges its exit
 * code and both output streams.
 */
#include "tool_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "arguments.h"

namespace module_tools {

std::filesystem::path gauges_folder() { return gaugetest::argument(1, "the built modules' folder"); }
std::filesystem::path fixture_folder() { return gaugetest::argument(2, "the malformed fixtures' folder"); }
std::filesystem::path example_panel() { return gaugetest::argument(3, "the example panel.cfg"); }
std::vector<std::string> module_names() {
    const auto& arguments = gaugetest::arguments();
    // Position 4 is the fifth argument, as the message counts from one; a build listing no module
    // throws here.
    if (arguments.size() <= 4) throw std::runtime_error("missing arguments 5 and after: the gauge modules' names");
    return {arguments.begin() + 4, arguments.end()};
}
std::filesystem::path module_path(const std::string& module) { return gauges_folder() / (module + ".gau"); }

gaugetest::ProgramRun gaugehost(const std::vector<std::string>& arguments) {
    return gaugetest::run_program(gaugetest::argument(0, "gaugehost.exe"), arguments);
}

void expect_refused(const std::vector<std::string>& arguments, const std::string& said) {
    std::string name;
    for (const std::string& argument : arguments) name += argument + " ";
    SCOPED_TRACE(name);
    const gaugetest::ProgramRun run = gaugehost(arguments);
    EXPECT_EQ(run.exit_code, exit_bad_arguments);
    EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

std::vector<TypedFolder> typed_folders(const std::filesystem::path& folder) {
    auto written_with = [&folder](char separator) {
        std::string text = folder.string();
        std::replace_if(text.begin(), text.end(), [](char c) { return c == '/' || c == '\\'; }, separator);
        return text;
    };
    const std::string slashed = written_with('/'), backslashed = written_with('\\');
    // The second form's prefix adds no further slash, so a/b and a/b/ both give a/b/.
    return {{slashed, slashed + "/"}, {slashed + "/", slashed + "/"}, {backslashed, backslashed + "\\"}};
}

}  // namespace module_tools
