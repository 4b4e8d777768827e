#include "base/text_fields.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "base/text_format.h"

namespace panelhost {

std::optional<std::string> control_character_in(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7f) {
            return "column " + std::to_string(i + 1) + ": control character " + hex(c) + "; remove it";
        }
    }
    return std::nullopt;
}

std::string_view trimmed_view(std::string_view text) {
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

std::string trimmed(std::string_view text) { return std::string(trimmed_view(text)); }

std::string lower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

std::optional<double> number_field(std::string_view text) {
    const std::string field(text);
    char* end = nullptr;
    const double value = std::strtod(field.c_str(), &end);
    if (field.empty() || *end != '\0') return std::nullopt;
    return value;
}

std::optional<std::int64_t> integer_field(std::string_view text) {
    const std::string field(text);
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(field.c_str(), &end, 10);
    if (field.empty() || *end != '\0' || errno == ERANGE) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> hex16_field(std::string_view text) {
    if (text.size() != 16) return std::nullopt;
    std::uint64_t bytes = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;
        bytes = bytes << 4 | static_cast<std::uint64_t>(digit);
    }
    return bytes;
}

std::optional<std::uint64_t> byte_size_field(std::string_view text) {
    std::string unit = lower(text.substr(text.find_last_of("0123456789") + 1));
    text.remove_suffix(unit.size());
    if (unit.ends_with('b') && unit.size() == 2) unit.pop_back();
    int shift = 0;
    if (unit == "k") shift = 10;
    else if (unit == "m") shift = 20;
    else if (unit == "g") shift = 30;
    else if (!unit.empty()) return std::nullopt;
    const auto count = integer_field(text);
    if (!count || *count < 0 || text.front() == '+' || static_cast<std::uint64_t>(*count) > UINT64_MAX >> shift) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(*count) << shift;
}

std::optional<FieldPoint> point_field(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = integer_field(text.substr(0, comma));
    const auto y = integer_field(text.substr(comma + 1));
    constexpr std::int64_t limit = 1 << 24;
    if (!x || !y || *x < -limit || *x > limit || *y < -limit || *y > limit) return std::nullopt;
    return FieldPoint{static_cast<std::int32_t>(*x), static_cast<std::int32_t>(*y)};
}

}  // namespace panelhost
