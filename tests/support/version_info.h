// A version resource (VS_VERSIONINFO) as its blocks hold it: the fixed file information,
// the string tables and the translations.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace gaugetest {

struct VersionInfo {
    std::uint32_t signature;  // 0xFEEF04BD
    std::array<std::uint16_t, 4> file_version;  // major, minor, build, revision
    std::array<std::uint16_t, 4> product_version;

    struct StringTable {
        std::string key;  // language and code page in hexadecimal: "040904B0"
        std::vector<std::pair<std::string, std::string>> strings;  // in stored order
    };
    std::vector<StringTable> string_tables;
    // Each: language in the low 16 bits, code page in the high 16 bits.
    std::vector<std::uint32_t> translations;
};

// Throws std::runtime_error for data that is not a version resource.
VersionInfo parse_version_info(std::span<const std::uint8_t> resource);

}  // namespace gaugetest
