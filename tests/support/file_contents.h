// A file's whole contents, read and written byte for byte: no line ends translated.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace gaugetest {

// Empty where the file cannot be read.
std::string file_text(const std::filesystem::path& path);
std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path);

// Writes `text` or `bytes` over the file, or makes it.
void write_file(const std::filesystem::path& path, const std::string& text);
void write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace gaugetest
