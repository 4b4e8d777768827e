// How large a built module is beside its resources.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "pe_header.h"

namespace gaugetest {

// The file's bytes beyond its resource data (the resource directory's size, as the header
// gives it): headers, code, records, tables and the alignment between them. Throws
// std::runtime_error for a file without resources.
inline std::uintmax_t bytes_beside_resources(const std::filesystem::path& module) {
    const std::uint32_t resources = read_pe_header(module).resource_directory_size;
    if (resources == 0) throw std::runtime_error(module.string() + ": no resources");
    const std::uintmax_t size = std::filesystem::file_size(module);
    return size > resources ? size - resources : 0;
}

}  // namespace gaugetest
