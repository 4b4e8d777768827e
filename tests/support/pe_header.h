// Fields of a module's PE32 optional header that the panel host's PeFile does not give, read
// from the file.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace gaugetest {

struct PeHeader {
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
    // The optional header follows the "PE\0\0" signature and the 20-byte file header; its
    // data directories begin 96 bytes in, eight bytes each, the resource directory third.
    const std::size_t optional_header = word_at(0x3c) + 4 + 20;
    return {
        .image_base = word_at(optional_header + 28),
        .image_size = word_at(optional_header + 56),
        .resource_directory_size = word_at(optional_header + 96 + 2 * 8 + 4),
    };
}

}  // namespace gaugetest
