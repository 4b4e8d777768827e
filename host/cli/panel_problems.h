// A panel.cfg's problems as gaugehost tells them: beside a run on standard error, one line
// each; by --check on standard output; and as facts in the JSON reports.
#pragma once

#include <string>
#include <vector>

#include "facts/fact_tree.h"
#include "panel/panel_config.h"

namespace gaugehost {

using panelhost::Fact;

// In line order; the problems of one line in the order found.
void sort_by_line(std::vector<PanelProblem>& problems);
bool any_error(const std::vector<PanelProblem>& problems);

// "panel.cfg:7: MESSAGE" for an error, "warning: panel.cfg:7: MESSAGE" for a warning.
std::string told(const PanelProblem& problem, const std::string& file_name);
// Each on standard error as "gaugehost: " and its told line.
void tell_problems(const std::vector<PanelProblem>& problems, const std::string& file_name);

// Each as {file, line (null for the file as a whole), severity, message}.
Fact problem_facts(const std::vector<PanelProblem>& problems, const std::string& file_name);

// A file without any window section.
PanelProblem no_window_problem();

}  // namespace gaugehost
