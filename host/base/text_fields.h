// Numbers and points as people write them in arguments and text files: each reader takes the
// whole field or nothing, and the caller says what was wrong where.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace panelhost {

// The text without the white space before and after it.
std::string trimmed(std::string_view text);
// The same as a view into the text, for a caller that needs to know where it lies.
std::string_view trimmed_view(std::string_view text);
// The text with its ASCII letters in lower case, for names compared without regard to case.
std::string lower(std::string_view text);

// What keeps a line of a text file (a panel.cfg, a batch) from being read: its first control
// character, "column 4: control character 0x0; remove it". None where it has none. A tab
// counts as a space. Control characters have no place in these files; a NUL would cut a
// name short where the system reads it.
std::optional<std::string> control_character_in(std::string_view line);

// A decimal number as strtod reads it ("16383", "-4096", "345.7", "1e3", "nan", "inf").
std::optional<double> number_field(std::string_view text);
// A whole decimal number within 64 bits.
std::optional<std::int64_t> integer_field(std::string_view text);
// Exactly 16 hex digits, most significant first.
std::optional<std::uint64_t> hex16_field(std::string_view text);

// A size in bytes: a whole number, alone or followed by K, M or G (KB, MB, GB: 1024, 1024^2,
// 1024^3 bytes; either case), within 64 bits: "536870912", "512M", "1GB".
std::optional<std::uint64_t> byte_size_field(std::string_view text);

// "X,Y": two whole numbers within +-2^24, far beyond any gauge, well inside 32 bits.
struct FieldPoint {
    std::int32_t x;
    std::int32_t y;
};
std::optional<FieldPoint> point_field(std::string_view text);

}  // namespace panelhost
