// What the bad-input tests are given on their command line: the powerquad and speeddial
// modules, gaugehost, the malformed fixtures' folder and every gauge module the build made.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bad_input {

std::filesystem::path powerquad();
std::filesystem::path speeddial();
std::filesystem::path gaugehost();
// The malformed fixture of that name, "faulting_mouse_function" say.
std::filesystem::path fixture_path(const std::string& fixture);
// The built .gau files, in the order given.
std::vector<std::filesystem::path> built_modules();
// The built module of that name, "wheellamps" say; fails the test when it is not among them.
std::filesystem::path built_module(const std::string& name);

}  // namespace bad_input
