/*
 * Finds the tests' inputs by their place on the command line: two fixed arguments first, then any
 * number of modules.
 */
#include "built_modules.h"

#include "arguments.h"

namespace reliability {

std::filesystem::path gaugehost_program() { return gaugetest::argument(0, "gaugehost.exe"); }
std::filesystem::path fixture_directory() { return gaugetest::argument(1, "the malformed fixtures' directory"); }

std::vector<std::filesystem::path> built_modules() {
    const auto& arguments = gaugetest::arguments();
    // With fewer than two arguments, begin() + 2 would lie past the end; with exactly two, the
    // range below is simply empty.
    if (arguments.size() < 2) return {};
    return {arguments.begin() + 2, arguments.end()};
}

std::string module_name(const std::filesystem::path& module) { return module.stem().string(); }

}  // namespace reliability
