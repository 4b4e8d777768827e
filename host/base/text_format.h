// Numbers as the host's messages and journal show them, alone or counting things.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <utility>

namespace panelhost {

// 0x-prefixed lower-case hexadecimal: "0x10022".
inline std::string hex(std::uint64_t value) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    return "0x" + std::string(digits, end);
}

// The shortest text that reads back as the same double: "16383.5", "nan".
inline std::string number(double value) {
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

// The count and the thing, plural unless there is one: "1 update", "3 updates".
inline std::string counted(std::uint64_t count, const std::string& thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// A size in bytes as people read it: in the largest of GB, MB and KB (1024-based) that it
// is a whole number of, else in bytes: "512 MB", "1536 KB", "1000 bytes".
inline std::string byte_size(std::uint64_t bytes) {
    for (const auto& [shift, unit] : {std::pair{30, " GB"}, std::pair{20, " MB"}, std::pair{10, " KB"}}) {
        if (bytes != 0 && bytes % (std::uint64_t{1} << shift) == 0) return std::to_string(bytes >> shift) + unit;
    }
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace panelhost
