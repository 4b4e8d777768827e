// How large a built module is beside its resources.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "pe/pe_file.h"

namespace gaugetest {

// The file's bytes beyond its resource section's contents: headers, code, records, tables
// and the alignment between them. Throws std::runtime_error for a file without resources.
inline std::uintmax_t bytes_beside_resources(const std::filesystem::path& module) {
    const panelhost::PeFile file = panelhost::PeFile::read(module);
    const auto& sections = file.sections();
    auto resources = std::find_if(sections.begin(), sections.end(), [](const panelhost::Section& s) { return s.name == ".rsrc"; });
    if (resources == sections.end()) throw std::runtime_error(module.string() + ": no resource section");
    const std::uintmax_t size = std::filesystem::file_size(module);
    return size > resources->virtual_size ? size - resources->virtual_size : 0;
}

}  // namespace gaugetest
