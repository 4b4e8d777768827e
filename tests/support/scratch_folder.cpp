/*
 * Ties a temporary folder to an object's lifetime, clearing leftovers of the same name first.
 */
#include "scratch_folder.h"

#include <windows.h>

namespace gaugetest {

ScratchFolder::ScratchFolder(const std::string& name)
    : path_(std::filesystem::temp_directory_path() /
            ("gaugetest_" + std::to_string(GetCurrentProcessId()) + "_" + name)) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // Takes the failure of a removal, as an exception leaving the destructor would end the
    // program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace gaugetest
