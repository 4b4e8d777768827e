/*
 * Lists the chosen windows of a panel.cfg as facts, opening each one to learn which of its gauges
 * can be drawn. The windows are handled one at a time: opened, described, then unloaded before the
 * next. The facts are printed once at the end, so a listing that is stopped prints none of them.
 */
#include "window_listing.h"

#include <algorithm>
#include <variant>

#include "facts/shapes.h"
#include "gauge_run.h"
#include "panel_problems.h"
#include "panel_windows.h"

namespace gaugehost {

namespace {

using panelhost::optional_fact;

// The first error the look or the opening found on `line`, where there is one.
std::optional<std::string> error_on(const std::vector<PanelProblem>& problems, int line) {
    // Warnings on the line are passed over, and with several errors the first in the list is told.
    // The look's problems come before the opening's, so an error of the look wins.
    const auto found = std::find_if(problems.begin(), problems.end(), [&](const PanelProblem& problem) {
        return problem.line == line && is_error(problem);
    });
    return found == problems.end() ? std::nullopt : std::optional(found->message);
}

// The background: its file, and its size in pixels or what keeps it from being drawn; null
// for a window without one.
Fact background_fact(const WindowOpening& opening, const std::vector<PanelProblem>& problems) {
    const PanelWindow& window = opening.window();
    const std::optional<std::string> file = window.background_file();
    if (!file) return Fact();
    Fact fact = Fact::record();
    fact.add("file", *file);
    // A size is there only if the look could read the bitmap. Without one, the error is looked up
    // by the line of the background's own key, and is null where no error lies on that line.
    if (const std::optional<PIXPOINT> size = opening.look().background_px) {
        fact.add("size_bitmap_px", panelhost::size_fact(size->x, size->y));
    } else {
        fact.add("error", optional_fact(error_on(problems, window.line_of(window.background_key()))));
    }
    return fact;
}

// Describes a window that has already been opened: before open there are no boxes, and the
// problems are those of the look alone.
Fact window_fact(WindowOpening& opening) {
    const PanelWindow& window = opening.window();
    const WindowSizing& sizing = opening.look().sizing;
    const std::vector<PanelProblem> problems = opening.problems();
    Fact fact = Fact::record();
    fact.add("section", window.section);
    fact.add("title", optional_fact(window.title));
    fact.add("ident", optional_fact(window.ident));
    // A window without a settled size gives null for both sizes, so that no made-up numbers are
    // listed.
    fact.add("size_design_units", sizing.sized ? panelhost::size_fact(sizing.design.x, sizing.design.y) : Fact());
    const PIXPOINT size = sizing.size_px();
    fact.add("size_panel_px", sizing.sized ? panelhost::size_fact(size.x, size.y) : Fact());
    fact.add("background", background_fact(opening, problems));
    fact.add("visible", optional_fact(window.visible));
    fact.add("position", optional_fact(window.position));
    Fact& gauges = fact.add("gauges", Fact::list());
    for (const PlacedBox& box : opening.opened().boxes) {
        Fact& gauge = gauges.push(Fact::record());
        gauge.add("line", std::int64_t{box.line->line});
        gauge.add("key", box.line->key);
        gauge.add("module", box.line->module);
        gauge.add("gauge", box.line->gauge);
        gauge.add("box_panel_px", panelhost::box_fact(box.position_px.x, box.position_px.y, box.size_px.x, box.size_px.y));
        gauge.add("drawn", box.drawn);
        // The error field is there for undrawn gauges alone, and is null if no error was found on
        // their line.
        if (!box.drawn) gauge.add("error", optional_fact(error_on(problems, box.line->line)));
    }
    return fact;
}

}  // namespace

int list_windows(const Options& options) {
    // Holds the file model that the window pointers lead into, so it must stay alive through the
    // loop; chosen is only a reference to it.
    std::variant<ChosenWindows, int> choice = choose_windows(options);
    if (const int* refused = std::get_if<int>(&choice)) return *refused;
    const ChosenWindows& chosen = std::get<ChosenWindows>(choice);
    Fact facts = panelhost::output_root();
    facts.add("file", options.panel_path);
    Fact& windows = facts.add("windows", Fact::list());
    for (const PanelWindow* window : chosen.windows) {
        // At scale 1 the boxes and the panel size are told unscaled. Each window gets a fresh
        // session, which ends with this pass of the loop.
        WindowOpening opening(chosen, *window, 1.0);
        try {
            opening.open();
        } catch (const panelhost::ModuleFault& fault) {
            // A fault in one module ends the whole listing: the windows already described are
            // dropped, and the fault's own output and exit code take their place.
            const RunOutput output = stopped(fault.what(), options.json);
            print_output(output);
            return output.exit_code;
        }
        // Described before unload, while the session still holds the gauges.
        windows.push(window_fact(opening));
        opening.session().unload();
    }
    print_facts(facts, options.json);
    return exit_ok;
}

}  // namespace gaugehost
