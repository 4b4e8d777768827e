// How long one call into module code may take (see watchdog.h): the default, the bounds, and
// the reader of --module-time-limit that both command lines share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/text_fields.h"
#include "base/text_format.h"

namespace panelhost {

inline constexpr double default_module_time_limit_s = 5.0;
inline constexpr double largest_module_time_limit_s = 3600.0;

// A number of seconds above 0, at most the largest.
inline std::optional<double> module_time_limit_field(std::string_view text) {
    const std::optional<double> seconds = number_field(text);
    if (!seconds || !(*seconds > 0.0) || *seconds > largest_module_time_limit_s) return std::nullopt;
    return seconds;
}

// The message that refuses any other.
inline std::string module_time_limit_refused(std::string_view text) {
    return "--module-time-limit: expected a number of seconds above 0 and at most " + number(largest_module_time_limit_s) +
           ", got: " + std::string(text);
}

}  // namespace panelhost
