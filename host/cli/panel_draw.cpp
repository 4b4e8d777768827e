/*
 * Draws the chosen windows one after another, each in its own session, and gathers what they give
 * into one report and one exit code. For each window the lines are opened, the output paths
 * settled and compared with the files read, and only then are the gauges run. Output is held back
 * until the last window is done, so that problems can be told first, sorted across windows.
 */
#include "panel_draw.h"

#include <algorithm>
#include <variant>

#include "base/utf8_path.h"
#include "facts/shapes.h"
#include "gauge_run.h"
#include "panel/typed_path.h"
#include "panel_problems.h"
#include "panel_windows.h"

namespace gaugehost {

namespace {

// With --all-windows, the file of a window's picture or recording: SECTION.png in the
// folder (made where it is missing), or the name with every {window} the section.
std::string per_window(const std::string& path, const std::string& section) {
    const std::string_view placeholder = window_placeholder;
    if (path.find(placeholder) == std::string::npos) {
        std::error_code error;  // a folder that cannot be made is told as the file not written
        std::filesystem::create_directories(panelhost::utf8_path(path), error);
        return panelhost::utf8_text(file_in(panelhost::utf8_path(path), section + ".png"));
    }
    std::string named = path;
    // The search resumes behind the inserted section, so a section that itself contains the
    // placeholder is not replaced again and the loop ends. With section "main",
    // "{window}-{window}.png" becomes "main-main.png": the first match is at 0, the next search
    // starts at 4 and finds the second at 5.
    for (std::size_t at = 0; (at = named.find(placeholder, at)) != std::string::npos; at += section.size()) {
        named.replace(at, placeholder.size(), section);
    }
    return named;
}

bool acts_with_the_mouse(const panelhost::ScenarioStep& step) {
    return std::holds_alternative<panelhost::ScenarioClick>(step.action) ||
           std::holds_alternative<panelhost::ScenarioDrag>(step.action);
}

struct WindowRun {
    RunOutput output;
    std::vector<PanelProblem> problems;  // the window's own: its look's, its lines' and its run's
};

// The files a window's run reads beside those the command line names: its background and
// the modules of its lines.
std::vector<RunFile> window_inputs(const ChosenWindows& chosen, const PanelWindow& window, const OpenedWindow& opened) {
    std::vector<RunFile> inputs;
    if (const std::optional<std::string> background = window.background_file()) {
        const std::filesystem::path path = file_in(chosen.file.folder, *background);
        inputs.push_back({.role = "the background", .path = panelhost::utf8_text(path)});
    }
    for (const GaugeOrigin& origin : opened.origins) {
        inputs.push_back({.role = "the module", .path = panelhost::utf8_text(origin.module)});
    }
    return inputs;
}

// Takes the inputs by value, since each window adds its own background and modules to them. An
// early return carries its exit code in the output, so the caller goes on to the next window.
WindowRun draw_window(const ChosenWindows& chosen, const PanelWindow& window, const Options& options,
                      std::vector<RunFile> inputs) {
    WindowOpening opening(chosen, window, options.scale, kept_for_report(options.json));
    WindowRun drawn;
    // Checked before any line is opened, so a window too large to draw runs no gauge; without a
    // size in its look there is nothing to check here.
    if (const std::optional<PIXPOINT> size = opening.look().look.size_px) {
        if (const auto error = panelhost::too_large_to_draw(size->x, size->y)) {
            drawn.output.exit_code = fail(exit_bad_module, chosen.file.file_name + ": [" + window.section + "]: " + *error);
            return drawn;
        }
    }
    try {
        opening.open();
    } catch (const panelhost::ModuleFault& fault) {
        // The fault ends this window before its run, but the problems found up to then still reach
        // the caller.
        drawn.output = stopped(fault.what(), options.json);
        drawn.problems = opening.problems();
        return drawn;
    }
    // A copy, because the paths below are made per window while the options serve every window.
    panelhost::RunPlan plan = options.run;
    if (options.all_windows) {
        if (plan.png_path) plan.png_path = per_window(*plan.png_path, window.section);
        if (plan.record_path) plan.record_path = per_window(*plan.record_path, window.section);
    }
    // Has to follow open(), as the modules are taken from the origins of the opened lines.
    const std::vector<RunFile> beside = window_inputs(chosen, window, opening.opened());
    inputs.insert(inputs.end(), beside.begin(), beside.end());
    if (const auto refused = overwrite_refused(inputs, named_outputs(plan))) {
        drawn.output.exit_code = fail(exit_bad_arguments, *refused);
        return drawn;
    }
    panelhost::Session& session = opening.session();
    // Set between opening and running, so that misuse during the run closes the one gauge; the
    // report tells of it afterwards through closed_problems().
    session.set_on_misuse(panelhost::OnMisuse::close_gauge);
    Report report(session, options.panel_path, window.section, opening.opened(), options.json);
    drawn.output = run_gauges(session, plan, options.json, report);
    drawn.problems = opening.problems();
    const std::vector<PanelProblem> closed = report.closed_problems();
    drawn.problems.insert(drawn.problems.end(), closed.begin(), closed.end());
    // The file's own problems with this window join only this list, which decides the exit code
    // and fills the JSON; the caller starts its list with the reading problems and gets the rest
    // from drawn.problems.
    std::vector<PanelProblem> every = chosen.file.problems_of(window);
    every.insert(every.end(), drawn.problems.begin(), drawn.problems.end());
    sort_by_line(every);
    // A code the run has already set is kept. Otherwise a gauge closed as it ran outranks an error
    // in a line: with both, the code is exit_run_failed.
    if (drawn.output.exit_code == exit_ok) {
        drawn.output.exit_code = !closed.empty() ? exit_run_failed : any_error(every) ? exit_bad_module : exit_ok;
    }
    if (drawn.output.json) drawn.output.json->add("problems", problem_facts(every, chosen.file.file_name));
    return drawn;
}

}  // namespace

int draw_panel(const Options& options, const std::vector<RunFile>& inputs) {
    std::variant<ChosenWindows, int> choice = choose_windows(options);
    if (const int* refused = std::get_if<int>(&choice)) return *refused;
    const ChosenWindows& chosen = std::get<ChosenWindows>(choice);
    // Refused before any window is opened, because a click's point would mean a different place in
    // each window.
    if (options.all_windows && std::any_of(options.run.scenario.begin(), options.run.scenario.end(), acts_with_the_mouse)) {
        return fail(exit_bad_arguments, "the scenario's clicks and drags name points of one window: give --window, "
                                        "not --all-windows");
    }
    std::vector<PanelProblem> problems = reading_problems(chosen);
    std::vector<RunOutput> outputs;
    for (const PanelWindow* window : chosen.windows) {
        WindowRun drawn = draw_window(chosen, *window, options, inputs);
        problems.insert(problems.end(), drawn.problems.begin(), drawn.problems.end());
        outputs.push_back(std::move(drawn.output));
    }
    sort_by_line(problems);
    tell_problems(problems, chosen.file.file_name);
    int exit_code = exit_ok;
    std::set<std::uint32_t> tokens_read;
    bool completed = true;
    for (RunOutput& output : outputs) {
        // The larger code wins, which relies on the order of the ExitCode values: windows that end
        // with 0, 3 and 2 give 3.
        exit_code = std::max(exit_code, output.exit_code);
        tokens_read.merge(output.tokens_read);
        completed = completed && output.completed;
    }
    // A token counts as read if any window read it. After a run that did not complete nothing is
    // warned of, since the token might have been read later on.
    if (completed) warn_unread_tokens(options.run, tokens_read);
    if (!options.all_windows) {
        print_output(outputs.front());
    } else if (options.json) {
        Fact all = panelhost::output_root();
        Fact& windows = all.add("windows", Fact::list());
        for (RunOutput& output : outputs) windows.push(std::move(*output.json));
        print_facts(all, true);
    } else {
        for (const RunOutput& output : outputs) print_output(output);
    }
    return exit_code;
}

}  // namespace gaugehost
