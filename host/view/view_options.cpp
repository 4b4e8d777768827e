#include "view_options.h"

#include "base/text_fields.h"
#include "base/utf8_path.h"

namespace gaugeview {

using commandline::Option;

const char* const view_help_text = R"(usage: gaugeview MODULE.gau [--gauge NAME] [--scale S]
       gaugeview --panel PANEL.CFG [--window NAME] [--gauges DIR] [--scale S]
       gaugeview

Shows gauges live in a window: the clock and the simulated aircraft run at the update rate
(18 frames a second), the pointer shows each mouse area's cursor and a tooltip with its
help id and action, a click acts once and a held button drags. With no argument an open
dialog asks for a .gau module or a panel.cfg. F1 in the window lists its keys. On a panel,
L turns layout mode on: the mouse and the arrows place and size the gauges in the window's
design units, and Ctrl+S saves the panel.cfg with only its edited lines changed.

options:
  --gauge NAME    the module's gauge to show (default: its first)
  --scale S       draw at S times the bitmaps' size, 1 to 4 (default: the largest at
                  which the whole window fits the screen)
  --panel FILE    show a window of a panel.cfg
  --window NAME   the window to show, by its section, title or ident, in any case
                  (default: the file's first window); Shift+1 to Shift+9 and the
                  Window menu show the others
  --gauges DIR    where the panel's modules are, also for a panel opened with Ctrl+O
                  (default: the panel.cfg's folder, then the simulator's Gauges
                  folder three folders above it)
  --frame-cost    when the window closes, print the frames' cost on standard output:
                  from the timer's message to the end of the blit, the median and the
                  95th percentile in ms, and the median's share of the frame period
  --module-time-limit S
                  how long one call into a module's code may take, in seconds (above 0,
                  at most 3600; default 5): a call that takes longer closes the gauges
                  as a fault does
  --help          print this help
  --version       print gaugeview's version

Every option's value may also be attached with "=": --scale=2.

exit codes:
  0  the window was closed
  1  bad arguments, or no window can be made (no display to show it on)
  3  module code left no way on, and the process ended with one line on standard
     error: a hung DllMain or system call, a fault on a thread the module started,
     or an end of the process from module code

What cannot be opened in the window, or a gauge that misuses the host, is told on the
status line and in the side panel; the window stays open. A panel's window opens with what
can be drawn: a gauge that cannot be opened is marked in its place, and the side panel
lists every problem of the window, as gaugehost names them.
)";

ViewOptions parse_view_options(const std::vector<std::string>& arguments) {
    ViewOptions options;
    ViewRequest request;
    std::optional<std::string> module;
    std::optional<std::string> panel;
    commandline::OptionReader reader(arguments, commandline::Programs::gaugeview);
    while (reader.next()) {
        const std::string& argument = reader.argument();
        const std::optional<Option> option = reader.option();
        if (option == Option::help) {
            options.help = true;
        } else if (option == Option::version) {
            options.version = true;
        } else if (option == Option::gauge) {
            request.gauge = reader.value();
        } else if (option == Option::scale) {
            const std::string& text = reader.value();
            const auto scale = panelhost::integer_field(text);
            if (!scale || *scale < smallest_scale || *scale > largest_scale) {
                throw UsageError("--scale: expected " + std::to_string(smallest_scale) + " to " +
                                 std::to_string(largest_scale) + ", got: " + text);
            }
            options.scale = static_cast<int>(*scale);
        } else if (option == Option::panel) {
            if (panel) throw UsageError("--panel: given more than once");
            panel = reader.value();
        } else if (option == Option::window) {
            request.window = reader.value();
        } else if (option == Option::gauges) {
            request.gauges_folder = panelhost::utf8_path(reader.value());
        } else if (option == Option::frame_cost) {
            options.frame_cost = true;
        } else if (option == Option::module_time_limit) {
            const std::string& text = reader.value();
            const std::optional<double> limit = panelhost::module_time_limit_field(text);
            if (!limit) throw UsageError(panelhost::module_time_limit_refused(text));
            options.module_time_limit = *limit;
        } else if (option == Option::list_module) {
            options.list_module = panelhost::utf8_path(reader.value());
        } else if (module) {
            throw UsageError("more than one module given: " + argument);
        } else {
            module = argument;
        }
    }
    if (options.help || options.version || options.list_module) return options;
    if (module && panel) throw UsageError("--panel takes no module: " + *module);
    if (!panel && (request.window || request.gauges_folder)) throw UsageError("--window and --gauges go with --panel");
    if (panel && request.gauge) throw UsageError("--gauge goes with a module; --panel lines name their gauges");
    if (!module && !panel && request.gauge) throw UsageError("--gauge: no module given (see --help)");
    if (module || panel) {
        request.path = panelhost::utf8_path(module ? *module : *panel);
        request.panel = panel.has_value();
        options.request = request;
    }
    return options;
}

}  // namespace gaugeview
