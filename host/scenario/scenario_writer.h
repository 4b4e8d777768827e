// Scenario steps written as a scenario file's text, one line a step, which parse_scenario
// reads back to the same steps: numbers in the shortest text that reads back as the same
// double, a raw token's bytes as 16 hex digits, comments first.
#pragma once

#include <string>
#include <vector>

#include "scenario/scenario.h"

namespace panelhost {

// "drag 80,300 -> 80,0 over 1.5": the action as a line gives it after its time.
std::string scenario_action_text(const ScenarioAction& action);
// "2.5 drag 80,300 -> 80,0 over 1.5", without the line's end.
std::string scenario_line(const ScenarioStep& step);

// Each comment as a "# " line, then each step's line, in the order given.
std::string scenario_text(const std::vector<std::string>& comments, const std::vector<ScenarioStep>& steps);

}  // namespace panelhost
