/*
 * Reads a panel.cfg, settles which of its windows are wanted and opens a window into its own
 * session. choose_windows gives either the model with its chosen windows or an exit code whose
 * error is already told, so a caller only has to return that code.
 */
#include "panel_windows.h"

#include "base/utf8_path.h"

namespace gaugehost {

std::variant<ChosenWindows, int> choose_windows(const Options& options) {
    const std::filesystem::path path = panelhost::utf8_path(options.panel_path);
    ChosenWindows chosen;
    try {
        chosen.file = read_panel_file(path);
    } catch (const PanelError& error) {
        return fail(exit_bad_module, error.what());
    }
    // A window asked for by name wins over --all-windows and --windows.
    if (!options.window && (options.all_windows || options.panel_task == PanelTask::list_windows)) {
        // These pointers lead into chosen.file: a copy of the struct would still point into the
        // original's file.
        for (const PanelWindow& window : chosen.file.windows) chosen.windows.push_back(&window);
    } else if (const PanelWindow* window = chosen.file.asked(options.window)) {
        chosen.windows = {window};
    } else if (options.window) {
        return fail(exit_bad_arguments, chosen.file.no_window_named(*options.window));
    }
    if (chosen.windows.empty() && options.panel_task != PanelTask::check) {
        return fail(exit_bad_module, no_window_problem().told(chosen.file.file_name));
    }
    chosen.folders = modules_folders(
        options.gauges_folder ? std::optional(panelhost::utf8_path(*options.gauges_folder)) : std::nullopt, path);
    return chosen;
}

std::vector<PanelProblem> reading_problems(const ChosenWindows& chosen) {
    // With several windows or none, the problems of the whole file are given.
    if (chosen.windows.size() != 1) return chosen.file.problems;
    return chosen.file.problems_of(*chosen.windows.front());
}

// look_ is declared before session_ and so is ready when the session is built from it. Both
// arguments are held by reference and must outlive this object.
WindowOpening::WindowOpening(const ChosenWindows& chosen, const PanelWindow& window, double scale,
                             const panelhost::Keeping& keeping)
    : chosen_(chosen),
      window_(window),
      look_(window_look(chosen.file, window, scale)),
      session_(look_.look, keeping) {}

void WindowOpening::open() { opened_ = open_window(session_, window_, look_.sizing, chosen_.folders); }

std::vector<PanelProblem> WindowOpening::problems() const {
    std::vector<PanelProblem> problems = look_.problems;
    problems.insert(problems.end(), opened_.problems.begin(), opened_.problems.end());
    return problems;
}

}  // namespace gaugehost
