/*
 * Turns a list of problems into a yes or no on errors, lines on standard error or a list of facts,
 * keeping the order given.
 */
#include "panel_problems.h"

#include <algorithm>
#include <cstdio>

namespace gaugehost {

bool any_error(const std::vector<PanelProblem>& problems) { return std::any_of(problems.begin(), problems.end(), is_error); }

void tell_problems(const std::vector<PanelProblem>& problems, const std::string& file_name) {
    for (const PanelProblem& problem : problems) std::fprintf(stderr, "gaugehost: %s\n", problem.told(file_name).c_str());
}

Fact problem_facts(const std::vector<PanelProblem>& problems, const std::string& file_name) {
    Fact list = Fact::list();
    for (const PanelProblem& problem : problems) {
        Fact& fact = list.push(Fact::record());
        fact.add("file", file_name);
        // A line number of 0 or less goes out as null: 12 stays 12, 0 becomes null.
        fact.add("line", problem.line > 0 ? Fact(std::int64_t{problem.line}) : Fact());
        fact.add("severity", is_error(problem) ? "error" : "warning");
        fact.add("message", problem.message);
    }
    return list;
}

}  // namespace gaugehost
