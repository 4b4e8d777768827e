// What the reliability tests are given on their command line: the gaugehost program, the
// directory of the malformed fixture modules, and every gauge module that the build made.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace reliability {

std::filesystem::path gaugehost_program();
std::filesystem::path fixture_directory();
// The built .gau files, in the order given.
std::vector<std::filesystem::path> built_modules();
// "powerquad" for ".../powerquad.gau".
std::string module_name(const std::filesystem::path& module);

}  // namespace reliability
