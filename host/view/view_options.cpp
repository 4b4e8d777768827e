/*
 * Turns the command line into a ViewOptions in two stages: a loop that takes each argument on its
 * own, then checks of how they go together. The module, the panel and the scenario are only noted
 * as text in the loop, since what they lead to depends on arguments that may still follow. A
 * refused argument throws UsageError, so the caller gets either complete options or none. The
 * request is filled in last, once a module and a panel are known not to be given together.
 */
#include "view_options.h"

#include "base/error.h"
#include "base/text_fields.h"
#include "base/utf8_path.h"
#include "panel/option_values.h"
#include "scenario/scenario.h"

namespace gaugeview {

using commandline::Option;

// The ranges and defaults in this text are written out by hand, while the parser takes its limits
// from smallest_scale, largest_scale and panelhost's time limit functions. A change to one of
// those has to be made here too. It is a raw string, so line breaks and columns reach the user
// just as they stand here.
const char* const view_help_text = R"(usage: gaugeview MODULE.gau [--gauge NAME] [--scale S] [start options]
       gaugeview --panel PANEL.CFG [--window NAME] [--gauges DIR] [--scale S]
                 [start options]
       gaugeview [start options]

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

start options, as gaugehost takes them, for what the command line or the open dialog opens
first; F5 (the aircraft as at the start) starts from them again:
  --token N=VALUE set token N to VALUE, a 64-bit float, before the gauges are installed;
                  held until a key event moves it; may be repeated
  --token-raw N=HEX16
                  set token N's eight stored bytes, 16 hex digits; may be repeated
  --fail electrics
                  the panel electrics have failed (E repairs them)
  --night         draw at night
  --airspeed KNOTS
                  hold the airspeed (token 61) at KNOTS from the first frame
  --scenario FILE play the timed actions of FILE (gaugehost's --help tells its lines) on
                  the window's clock from its first frame: paused, it waits, and Right
                  steps it a frame. Its points are the picture's pixels at --scale's
                  scale, 1 where none is given, as gaugehost reads them; the window
                  moves them to the scale it shows. The side panel lists its airspeeds, tokens, failures and repairs
                  among the key events as they act ("frame 18", "scenario line 3: fail
                  electrics"). F5 plays it from its start again; a new scale or another
                  window goes on with it where it is, letting go of a drag it holds

File, Save actions as scenario (Ctrl+Shift+S) writes what was done since the start (the
start's tokens, airspeed and failure, each click, each held drag as one piece a frame the
pointer moved, airspeeds, failures and repairs, and the scenario's steps as they acted) as
a scenario that gaugehost --scenario plays to the same picture at the frame the window
shows: its last line tells the --seconds that ends there. Night is no action of a scenario:
its first lines say where it was on.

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
    std::optional<std::string> scenario;
    commandline::OptionReader reader(arguments, commandline::Programs::gaugeview);
    while (reader.next()) {
        const std::string& argument = reader.argument();
        const std::optional<Option> option = reader.option();
        if (option == Option::help) {
            options.help = true;
        } else if (option == Option::version) {
            options.version = true;
        } else if (option == Option::gauge) {
            // A repeated option overwrites the earlier value here, as it does for --scale,
            // --window, --gauges, --airspeed and --scenario; only a second --panel or a second
            // module is refused.
            request.gauge = reader.value();
        } else if (option == Option::scale) {
            const std::string& text = reader.value();
            const auto scale = panelhost::integer_field(text);
            // The range is tested before the cast to int, so a number too large for an int is
            // refused and not cut down to one that might pass.
            if (!scale || *scale < smallest_scale || *scale > largest_scale) {
                throw UsageError("--scale: expected " + std::to_string(smallest_scale) + " to " +
                                 std::to_string(largest_scale) + ", got: " + text);
            }
            options.scale = static_cast<int>(*scale);
        } else if (option == Option::panel) {
            // Tested before the assignment, since afterwards a first and a second --panel would
            // look the same.
            if (panel) throw UsageError("--panel: given more than once");
            panel = reader.value();
        } else if (option == Option::window) {
            request.window = reader.value();
        } else if (option == Option::gauges) {
            request.gauges_folder = panelhost::utf8_path(reader.value());
        } else if (option == Option::token) {
            // Both token options append to the same list, so the settings keep the order of the
            // command line whichever form each one uses. A doubtful value does not have to stop
            // the start: the parser is given the list of warnings to add to.
            options.start.tokens.push_back(commandline::parse_token_setting(argument, reader.value(), options.warnings));
        } else if (option == Option::token_raw) {
            options.start.tokens.push_back(commandline::parse_token_raw_setting(argument, reader.value()));
        } else if (option == Option::fail) {
            // The call's result is not used. Electrics are the one system the help text offers, so
            // a single flag is enough to hold the failure; a second system would need the result
            // looked at here.
            commandline::parse_failed_system(reader.value());
            options.electrics_failed = true;
        } else if (option == Option::night) {
            options.night = true;
        } else if (option == Option::airspeed) {
            options.start.airspeed_knots = commandline::parse_airspeed(reader.value());
        } else if (option == Option::scenario) {
            // Only the name is kept: the scenario's scale is that of --scale, which may come after
            // --scenario on the command line.
            scenario = reader.value();
        } else if (option == Option::frame_cost) {
            options.frame_cost = true;
        } else if (option == Option::module_time_limit) {
            const std::string& text = reader.value();
            const std::optional<double> limit = panelhost::module_time_limit_field(text);
            // The limit's range and the words of its refusal both come from panelhost, so the text
            // handed over is the one typed, not a number printed back.
            if (!limit) throw UsageError(panelhost::module_time_limit_refused(text));
            options.module_time_limit = *limit;
        } else if (option == Option::list_module) {
            options.list_module = panelhost::utf8_path(reader.value());
        } else if (module) {
            // Reached by an argument that matched no option above when a module is already noted;
            // the first such argument becomes the module in the branch below.
            throw UsageError("more than one module given: " + argument);
        } else {
            module = argument;
        }
    }
    // These three need no file to show, so they return before the scenario is read and before the
    // checks of what goes together: --help with both a module and --panel still gives the help.
    // The loop above does run to its end first, so a bad --scale beside --help is refused all the
    // same.
    if (options.help || options.version || options.list_module) return options;
    if (scenario) {
        // A HostError is passed on as a UsageError, so an unreadable scenario file reaches the
        // caller in the same way as a bad argument.
        try {
            const std::filesystem::path path = panelhost::utf8_path(*scenario);
            options.start.scenario = panelhost::read_scenario(path);
            options.start.scenario_name = panelhost::utf8_text(path.filename());
            // Without --scale the window's scale is not settled yet, as it depends on the screen,
            // so the scenario's points are taken at the smallest scale. With --scale=2 they are
            // taken at 2.
            options.start.scenario_scale = options.scale.value_or(smallest_scale);
        } catch (const panelhost::HostError& error) {
            throw UsageError(error.what());  // a scenario that cannot be read, as gaugehost tells it
        }
    }
    // From here on at most one of module and panel is set; the checks below and the choice of the
    // path rely on it.
    if (module && panel) throw UsageError("--panel takes no module: " + *module);
    if (!panel && (request.window || request.gauges_folder)) throw UsageError("--window and --gauges go with --panel");
    if (panel && request.gauge) throw UsageError("--gauge goes with a module; --panel lines name their gauges");
    // With neither a module nor a panel the gauge's name would be lost without a word, as the
    // request is then not passed on.
    if (!module && !panel && request.gauge) throw UsageError("--gauge: no module given (see --help)");
    // With neither, the request stays empty and the open dialog asks for a file; the start options
    // are kept for what it opens, so --night alone is a valid command line.
    if (module || panel) {
        request.path = panelhost::utf8_path(module ? *module : *panel);
        request.panel = panel.has_value();
        options.request = request;
    }
    return options;
}

}  // namespace gaugeview
