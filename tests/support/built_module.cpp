/*
 * Finds a module by comparing its name with each argument's file stem, and keeps parsed files in a
 * map that lives as long as the program.
 */
#include "built_module.h"

#include <map>
#include <stdexcept>
#include <string>

#include "arguments.h"

namespace gaugetest {

std::filesystem::path module_path(std::string_view module) {
    for (const std::string& argument : arguments()) {
        if (std::filesystem::path(argument).stem() == module) return argument;
    }
    throw std::runtime_error(std::string(module) + ".gau is not among the test program's arguments");
}

const panelhost::PeFile& module_file(std::string_view module) {
    // Map nodes do not move on insertion, so references returned earlier stay valid.
    static std::map<std::string, panelhost::PeFile, std::less<>> files;
    auto found = files.find(module);
    if (found == files.end()) found = files.emplace(module, panelhost::PeFile::read(module_path(module))).first;
    return found->second;
}

}  // namespace gaugetest
