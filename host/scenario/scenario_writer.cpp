#include "scenario/scenario_writer.h"

#include <charconv>
#include <cstdio>

#include "base/text_format.h"

namespace panelhost {

namespace {

// Times and knots as people write them, without an exponent ("0.0001", not "1e-04"), in
// the fewest digits that read back as the same double.
std::string fixed(double value) {
    char digits[400];  // the longest: a double near the largest, all its digits before the point
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed).ptr;
    return std::string(digits, end);
}

std::string point_text(FieldPoint point) { return std::to_string(point.x) + "," + std::to_string(point.y); }

}  // namespace

std::string scenario_action_text(const ScenarioAction& action) {
    return std::visit(
        ActionHandlers{
            [](const ScenarioClick& click) { return "click " + point_text(click.at); },
            [](const ScenarioDrag& drag) {
                return "drag " + point_text(drag.from) + " -> " + point_text(drag.to) + " over " + fixed(drag.seconds);
            },
            [](const ScenarioAirspeed& airspeed) {
                std::string text = "airspeed";
                // One point at the line's own time is the fixed value's form.
                if (airspeed.profile.size() == 1 && airspeed.profile.front().seconds == 0.0) {
                    return text + " " + fixed(airspeed.profile.front().knots);
                }
                for (const AirspeedPoint& point : airspeed.profile) text += " " + fixed(point.seconds) + ":" + fixed(point.knots);
                return text;
            },
            [](const ScenarioToken& token) {
                if (!token.raw) return "token " + std::to_string(token.token) + " " + number(token.number);
                char hex16[17];
                std::snprintf(hex16, sizeof hex16, "%016llX", static_cast<unsigned long long>(token.bytes));
                return "token " + std::to_string(token.token) + " raw " + hex16;
            },
            [](const ScenarioFailure& failure) { return std::string(failure.failed ? "fail" : "repair") + " electrics"; },
        },
        action);
}

std::string scenario_line(const ScenarioStep& step) { return fixed(step.at_seconds) + " " + scenario_action_text(step.action); }

std::string scenario_text(const std::vector<std::string>& comments, const std::vector<ScenarioStep>& steps) {
    std::string text;
    for (const std::string& comment : comments) text += "# " + comment + "\n";
    for (const ScenarioStep& step : steps) text += scenario_line(step) + "\n";
    return text;
}

}  // namespace panelhost
