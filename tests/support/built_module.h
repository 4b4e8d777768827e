// A built module among the test program's arguments, found by its name: "wheellamps" finds
// the argument .../wheellamps.gau.
#pragma once

#include <filesystem>
#include <string_view>

#include "pe/pe_file.h"

namespace gaugetest {

// Throws std::runtime_error naming the module when no argument is its file.
std::filesystem::path module_path(std::string_view module);
// The module's file, read once for the program.
const panelhost::PeFile& module_file(std::string_view module);

}  // namespace gaugetest
