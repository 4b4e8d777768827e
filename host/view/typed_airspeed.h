// An airspeed as the designer types it into the viewer's side panel.
#pragma once

#include <string>
#include <variant>

namespace gaugeview {

// A number of knots, 0 or more, spaces around it ignored; otherwise the error to show
// ("airspeed: not a number: fast").
std::variant<double, std::string> typed_airspeed(const std::string& typed);

}  // namespace gaugeview
