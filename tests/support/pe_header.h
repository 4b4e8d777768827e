// Fields of a module's PE32 optional header that the panel host's PeFile does not give, and
// where its headers lie in the file, read from the file.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace gaugetest {

// The optional header's data directories begin 96 bytes in, eight bytes each (RVA, then
// size): the offset in the optional header of directory `index`.
constexpr std::size_t data_directory(std::size_t index) { return 96 + 8 * index; }
inline constexpr std::size_t resource_directory = 2;
inline constexpr std::size_t base_relocation_directory = 5;

struct PeHeader {
    std::size_t optional_header;            // its offset in the file
    std::size_t section_table;              // its offset in the file, just past the optional header
    std::uint32_t image_base;               // where the module is linked to lie
    std::uint32_t image_size;               // bytes of address space it takes, headers included
    std::uint32_t resource_directory_size;  // bytes of resource data
};

// Throws std::runtime_error for a file cut short inside its headers.
inline PeHeader read_pe_header(const std::filesystem::path& module) {
    std::ifstream in(module, std::ios::binary);
    const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    auto word_at = [&](std::size_t at) {
        if (at + 4 > bytes.size()) throw std::runtime_error(module.string() + ": headers cut short");
        std::uint32_t word;
        std::memcpy(&word, &bytes[at], sizeof word);
        return word;
    };
    // The optional header follows the "PE\0\0" signature, whose offset is at 0x3C, and the
    // 20-byte file header, which gives the optional header's size in its 16-bit field at 16;
    // the section table follows the optional header.
    const std::size_t file_header = word_at(0x3c) + 4;
    const std::size_t optional_header = file_header + 20;
    return {
        .optional_header = optional_header,
        .section_table = optional_header + (word_at(file_header + 16) & 0xFFFF),
        .image_base = word_at(optional_header + 28),
        .image_size = word_at(optional_header + 56),
        .resource_directory_size = word_at(optional_header + data_directory(resource_directory) + 4),
    };
}

}  // namespace gaugetest
