/*
 * Trims and parses the typed text, giving the knots or the error's words.
 */
#include "typed_airspeed.h"

#include <cmath>

#include "base/text_fields.h"

namespace gaugeview {

std::variant<double, std::string> typed_airspeed(const std::string& typed) {
    const std::string text = panelhost::trimmed(typed);
    const auto knots = panelhost::number_field(text);
    if (!knots) return "airspeed: not a number: " + text;
    // NaN is not below 0.0, so only the isfinite test stops it.
    if (!std::isfinite(*knots) || *knots < 0.0) return "airspeed: expected 0 knots or more, got: " + text;
    return *knots;
}

}  // namespace gaugeview
