// Every built module read as a file, for the tests that hold all of them to the same facts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "built_modules.h"
#include "pe/pe_file.h"

namespace reliability {

struct BuiltFile {
    std::filesystem::path path;
    std::string name;  // "powerquad"
    panelhost::PeFile file;
};

// Calls `check(built)` for every built module, the module's path in the trace of a failure.
template <class Check>
void for_each_built_file(Check check) {
    const auto modules = built_modules();
    ASSERT_FALSE(modules.empty()) << "no built module was named on the command line";
    for (const auto& path : modules) {
        SCOPED_TRACE(path.string());
        check(BuiltFile{path, module_name(path), panelhost::PeFile::read(path)});
    }
}

}  // namespace reliability
