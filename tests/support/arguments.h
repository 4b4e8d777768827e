// The test program's own arguments, after GoogleTest has taken its flags: the paths of the
// modules under test and what else its ctest entry passes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace gaugetest {

const std::vector<std::string>& arguments();
// Argument `index`; a test that lacks it fails with a message naming `what`.
std::string argument(std::size_t index, const char* what);

}  // namespace gaugetest
