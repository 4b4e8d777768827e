/*
 * Runs gaugehost and builds module paths, taking the program and the modules' folder from the test
 * program's arguments 0 and 1.
 */
#include "limits_programs.h"

#include "arguments.h"

namespace limits {

gaugetest::ProgramRun gaugehost(const std::vector<std::string>& arguments) {
    return gaugetest::run_program(gaugetest::argument(0, "gaugehost.exe"), arguments);
}

std::filesystem::path module_path(const std::string& module) {
    return std::filesystem::path(gaugetest::argument(1, "the built modules' folder")) / (module + ".gau");
}

}  // namespace limits
