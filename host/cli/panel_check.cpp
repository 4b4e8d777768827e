/*
 * Finds the problems of the chosen windows without drawing them, then reports them as JSON or as
 * text lines. Each window gets a session of its own, in which its lines are opened and which is
 * unloaded again before the next window's turn. The problems of reading the file and those of
 * every window meet in one list, from which the counts and the exit code are taken.
 */
#include "panel_check.h"

#include <algorithm>
#include <cstdio>
#include <variant>

#include "base/module_call.h"
#include "base/text_format.h"
#include "facts/shapes.h"
#include "gauge_run.h"
#include "panel_problems.h"
#include "panel_windows.h"

namespace gaugehost {

namespace {

// The window's problems as opening its lines finds them; where module code faults meanwhile,
// that too, since no module code runs after it and the window's other lines are not opened.
std::vector<PanelProblem> window_problems(const ChosenWindows& chosen, const PanelWindow& window) {
    WindowOpening opening(chosen, window, 1.0);
    std::vector<PanelProblem> problems;
    try {
        opening.open();
    } catch (const panelhost::ModuleFault& fault) {
        problems.push_back({.severity = PanelProblem::Severity::error,
                            .line = window.line,
                            .message = "[" + window.section + "]: its gauges were not all opened: " + fault.what(),
                            .window = window.section});
    }
    // Asked for after a fault too, so the problems of lines opened before it are kept and stand
    // ahead of the fault's own.
    const std::vector<PanelProblem> found = opening.problems();
    problems.insert(problems.begin(), found.begin(), found.end());
    opening.session().unload();
    return problems;
}

}  // namespace

int check_panel(const Options& options) {
    std::variant<ChosenWindows, int> choice = choose_windows(options);
    if (const int* refused = std::get_if<int>(&choice)) return *refused;
    const ChosenWindows& chosen = std::get<ChosenWindows>(choice);
    std::vector<PanelProblem> problems = reading_problems(chosen);
    if (chosen.windows.empty()) problems.push_back(no_window_problem());
    for (const PanelWindow* window : chosen.windows) {
        const std::vector<PanelProblem> found = window_problems(chosen, *window);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    // The list was gathered window by window after the reading problems, so only this sort puts it
    // in line order.
    sort_by_line(problems);
    const auto errors = static_cast<std::size_t>(std::count_if(problems.begin(), problems.end(), is_error));
    // Whatever is not an error counts as a warning: 5 problems with 2 errors leave 3 warnings.
    const std::size_t warnings = problems.size() - errors;
    const std::string& file_name = chosen.file.file_name;
    if (options.json) {
        Fact facts = panelhost::output_root();
        facts.add("file", file_name);
        facts.add("problems", problem_facts(problems, file_name));
        facts.add("errors", static_cast<std::int64_t>(errors));
        facts.add("warnings", static_cast<std::int64_t>(warnings));
        print_facts(facts, true);
    } else {
        for (const PanelProblem& problem : problems) std::printf("%s\n", problem.told(file_name).c_str());
        const std::string counts = problems.empty() ? "no problems"
                                                    : panelhost::counted(errors, "error") + ", " +
                                                          panelhost::counted(warnings, "warning");
        std::printf("%s: %s\n", file_name.c_str(), counts.c_str());
    }
    // One error outweighs any number of warnings: 1 and 3 give exit_bad_module, 0 and 3 give
    // exit_only_warnings.
    return errors > 0 ? exit_bad_module : warnings > 0 ? exit_only_warnings : exit_ok;
}

}  // namespace gaugehost
