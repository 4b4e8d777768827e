/*
 * Turns the test program's arguments into paths by position: 0 to 3 are single inputs and
 * everything from 4 on is a built module. The order on the command line must therefore match the
 * indices here.
 */
#include "inputs.h"

#include <gtest/gtest.h>

#include "arguments.h"

namespace bad_input {

std::filesystem::path powerquad() { return gaugetest::argument(0, "powerquad.gau"); }
std::filesystem::path speeddial() { return gaugetest::argument(1, "speeddial.gau"); }
std::filesystem::path gaugehost() { return gaugetest::argument(2, "gaugehost.exe"); }
std::filesystem::path fixture_path(const std::string& fixture) {
    return std::filesystem::path(gaugetest::argument(3, "the malformed fixtures' folder")) / (fixture + ".gau");
}

std::vector<std::filesystem::path> built_modules() {
    const std::vector<std::string>& arguments = gaugetest::arguments();
    // Without this check, begin() + 4 could pass the end of a shorter list.
    if (arguments.size() <= 4) return {};
    return {arguments.begin() + 4, arguments.end()};
}

std::filesystem::path built_module(const std::string& name) {
    for (const std::filesystem::path& module : built_modules()) {
        if (module.stem() == name) return module;
    }
    // Marks the test failed but does not stop it, so a path must still be returned.
    ADD_FAILURE() << name << ".gau is not among the built modules";
    return name + ".gau";
}

}  // namespace bad_input
