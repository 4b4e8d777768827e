// The files the host writes (pictures, bitmaps): each written whole under a temporary name
// beside it and then renamed into place, so that a run that fails part way leaves no
// half-written file, and an existing file is replaced only once the new one is complete.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace panelhost {

// Throws HostError "cannot write <what> <path>" if it cannot be written.
void write_output_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, const char* what);

}  // namespace panelhost
