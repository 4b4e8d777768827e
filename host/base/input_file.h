// The text files people give the host (a panel.cfg, a scenario, a batch file), read whole: a
// regular file of at most largest_input_file_bytes. What is not a regular file (a folder, a
// device such as COM1 or NUL, a pipe) is refused before anything is read from it, since
// reading one may never end; so is a larger file, before it is read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/error.h"

namespace panelhost {

// Far more than any panel.cfg, scenario or batch file a person writes.
inline constexpr std::uint64_t largest_input_file_bytes = std::uint64_t{16} << 20;

// An input file refused; the message names the file and why: "gear.txt: cannot open",
// "COM1: a device, not a file", "big.txt: more than 16 MB, the most an input file may hold".
struct InputFileError : HostError {
    using HostError::HostError;
};

// The file's bytes, at most `largest_bytes` of them. Throws InputFileError.
std::string read_input_file(const std::filesystem::path& path, std::uint64_t largest_bytes = largest_input_file_bytes);

}  // namespace panelhost
