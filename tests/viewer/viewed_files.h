// What the viewer tests open and compare with: the built modules, the example panel,
// gaugehost and the malformed fixtures, as the test program's arguments name them; and
// panel.cfg files of a test's own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "scratch_folder.h"
#include "view/viewer.h"

namespace viewer_test {

std::filesystem::path module_path(const std::string& module);
std::filesystem::path fixture_path(const std::string& fixture);
std::filesystem::path example_panel();
std::filesystem::path gauges_folder();

// gaugehost run with the arguments.
gaugetest::ProgramRun gaugehost(const std::vector<std::string>& arguments);
// The run's one error line without gaugehost's name before it and the line end; fails the
// test where standard error holds anything else.
std::string gaugehost_error(const gaugetest::ProgramRun& run);

gaugeview::ViewRequest module_request(const std::string& module);
gaugeview::ViewRequest example_panel_request();

// A gauges folder in `folder` holding copies of the files, and a panel.cfg there with the
// window section's lines; returns the panel.cfg.
std::filesystem::path panel_with(const gaugetest::ScratchFolder& folder,
                                 const std::vector<std::filesystem::path>& modules, const std::string& window_lines);

}  // namespace viewer_test
