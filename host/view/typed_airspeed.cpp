#include "typed_airspeed.h"

#include <cctype>
#include <cmath>

#include "text_fields.h"

namespace gaugeview {

std::variant<double, std::string> typed_airspeed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(text.begin());
    const auto knots = panelhost::number_field(text);
    if (!knots) return "airspeed: not a number: " + text;
    if (!std::isfinite(*knots) || *knots < 0.0) return "airspeed: expected 0 knots or more, got: " + text;
    return *knots;
}

}  // namespace gaugeview
