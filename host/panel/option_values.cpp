/*
 * Turns the text of option values into numbers and token settings, and throws UsageError with the
 * option and the offending text where it does not fit. The field readers of panelhost return an
 * empty result for text they cannot read, and the parsers here make that the throw. A token
 * setting is split first, then its token number is read, then its value, so the leftmost mistake
 * is the one reported.
 */
#include "panel/option_values.h"

#include <cmath>
#include <utility>

#include "base/text_fields.h"

namespace commandline {

namespace {

// Whether a number's text names a value that is not finite ("nan", "-inf", "Infinity"),
// as against a number too large for a 64-bit float ("1e400"), which strtod makes infinite.
bool names_non_finite(const std::string& text) {
    const auto sign_end = text.find_first_not_of("+-");
    // Text of signs alone, or none, gives npos, on which substr would throw std::out_of_range.
    const std::string word = sign_end == std::string::npos ? "" : panelhost::lower(text.substr(sign_end));
    return word.starts_with("nan") || word.starts_with("inf");
}

std::uint32_t parse_token_number(const std::string& text, const std::string& option) {
    const std::int64_t token = parse_integer(text, option + " N");
    // Checked while still 64 bits wide: 4294967295 passes, but 4294967296 would become token 0 in
    // the cast.
    if (token < 0 || token > 0xffffffffLL) throw UsageError(option + ": token number out of range: " + text);
    return static_cast<std::uint32_t>(token);
}

// "N=VALUE" into its two halves.
std::pair<std::string, std::string> split_setting(const std::string& text, const std::string& option) {
    // The first equals sign splits: "5=1=2" gives "5" and "1=2", and the value's parser judges the
    // rest.
    const auto equals = text.find('=');
    if (equals == std::string::npos) throw UsageError(option + ": expected N=VALUE, got: " + text);
    return {text.substr(0, equals), text.substr(equals + 1)};
}

std::uint64_t parse_hex16(const std::string& text, const std::string& option) {
    // Short text is refused, not padded with zeros.
    if (text.size() != 16) throw UsageError(option + ": expected exactly 16 hex digits, got: " + text);
    const auto bytes = panelhost::hex16_field(text);
    if (!bytes) throw UsageError(option + ": not a hex digit in: " + text);
    return *bytes;
}

}  // namespace

std::int64_t parse_integer(const std::string& text, const std::string& what) {
    const auto value = panelhost::integer_field(text);
    if (!value) throw UsageError(what + ": not a whole number: " + text);
    return *value;
}

double parse_number(const std::string& text, const std::string& what) {
    const auto value = panelhost::number_field(text);
    if (!value) throw UsageError(what + ": not a number: " + text);
    return *value;
}

panelhost::TokenGiven parse_token_setting(const std::string& option, const std::string& value,
                                          std::vector<std::string>& warnings) {
    const auto [token, number] = split_setting(value, option);
    const std::uint32_t token_number = parse_token_number(token, option);
    const double parsed = parse_number(number, option);
    // "1e400" parses as infinite and is warned about; "-inf" was asked for by name and passes
    // silently.
    if (!std::isfinite(parsed) && !names_non_finite(number)) {
        warnings.push_back(option + " " + token + "=" + number + ": too large for a 64-bit float, taken as " +
                           (parsed > 0 ? "inf" : "-inf"));
    }
    return {.token = token_number, .raw = false, .number = parsed, .bytes = 0};
}

panelhost::TokenGiven parse_token_raw_setting(const std::string& option, const std::string& value) {
    const auto [token, hex] = split_setting(value, option);
    return {.token = parse_token_number(token, option), .raw = true, .number = 0.0, .bytes = parse_hex16(hex, option)};
}

void parse_failed_system(const std::string& value) {
    if (value != "electrics") throw UsageError("--fail: unknown system (only electrics): " + value);
}

double parse_airspeed(const std::string& value) {
    const double knots = parse_number(value, "--airspeed");
    // A NaN compares false with 0.0, so the sign test alone would let "nan" through.
    if (!std::isfinite(knots) || knots < 0.0) throw UsageError("--airspeed: expected knots, at least 0, got: " + value);
    return knots;
}

}  // namespace commandline
