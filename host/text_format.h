// Numbers as the host's messages and journal show them.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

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

}  // namespace panelhost
