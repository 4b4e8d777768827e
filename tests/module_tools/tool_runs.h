// What the module-tool tests are given and share: gaugehost, the built modules' folder, the
// malformed fixtures' folder, the example panel.cfg and the gauge modules' names; gaugehost
// runs and their exit codes; scratch folders and the files written into them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "file_contents.h"
#include "gaugehost_exit_codes.h"
#include "scratch_folder.h"

namespace module_tools {

using gaugetest::exit_bad_arguments;
using gaugetest::exit_bad_module;
using gaugetest::exit_ok;
using gaugetest::exit_only_warnings;
using gaugetest::exit_run_failed;

std::filesystem::path gauges_folder();
std::filesystem::path fixture_folder();
std::filesystem::path example_panel();
// The build's gauge modules by name, as its ctest entry lists them; throws when it lists none.
std::vector<std::string> module_names();
std::filesystem::path module_path(const std::string& module);

gaugetest::ProgramRun gaugehost(const std::vector<std::string>& arguments);
// gaugehost refuses the arguments as bad (exit 1), its message holding `said`, and prints
// nothing on standard output.
void expect_refused(const std::vector<std::string>& arguments, const std::string& said);

using gaugetest::ScratchFolder;

// A folder as a user may type it, and how a file in it is to be named: `prefix` and the
// file's name, in the separator style typed.
struct TypedFolder {
    std::string typed;
    std::string prefix;
};
// The folder with '/' throughout, with '/' and one at the end, and with '\\' throughout.
std::vector<TypedFolder> typed_folders(const std::filesystem::path& folder);

using gaugetest::file_text;
using gaugetest::write_file;

}  // namespace module_tools
