// A panel.cfg's problems as gaugehost tells them: beside a run on standard error, one line
// each; by --check on standard output; and as facts in the JSON reports.
#pragma once

#include <string>
#include <vector>

#include "facts/fact_tree.h"
#include "panel/panel_config.h"

namespace gaugehost {

using panelhost::Fact;

bool any_error(const std::vector<PanelProblem>& problems);

// Each on standard error as "gaugehost: " and its told line.
void tell_problems(const std::vector<PanelProblem>& problems, const std::string& file_name);

// Each as {file, line (null for the file as a whole), severity, message}.
Fact problem_facts(const std::vector<PanelProblem>& problems, const std::string& file_name);

}  // namespace gaugehost
