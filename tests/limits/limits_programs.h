// What the limit tests are given: gaugehost, run as a child process, and the built modules'
// folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"

namespace limits {

gaugetest::ProgramRun gaugehost(const std::vector<std::string>& arguments);
// The built module of that name: <folder>/<module>.gau.
std::filesystem::path module_path(const std::string& module);

}  // namespace limits
