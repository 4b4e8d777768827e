/*
 * Turns the command line into an Options and holds the help text and the two functions that write
 * to standard error. parse_options goes through the arguments once, checking each value by itself
 * as it is read, and only afterwards checks which options may stand together, since they can come
 * in any order. Its refusals are thrown as UsageError, and warnings are collected in the Options
 * for the caller to print. The option lists in the help are made from the option table, and limits
 * that its text quotes are held to the code by static_assert.
 */
#include "options.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "base/input_file.h"
#include "panel/option_values.h"
#include "draw/raster.h"
#include "report.h"
#include "base/text_fields.h"
#include "base/text_format.h"

namespace gaugehost {

using commandline::HelpSection;
using commandline::Option;
using commandline::OptionRow;
using commandline::Programs;
using commandline::parse_integer;
using commandline::parse_number;

namespace {

// Where --help starts each option's text: after its name and value, two spaces and more.
constexpr std::size_t help_column = 24;

// The lines of --help that list the options under one heading, in the table's order.
std::string option_lines(HelpSection section) {
    std::string lines;
    for (const OptionRow& row : commandline::option_rows()) {
        if (row.section != section) continue;
        std::string line(2, ' ');
        line += row.name;
        if (!row.value.empty()) (line += ' ') += row.value;
        // Pads to the help column, or by one space where the name and value already reach it: 10
        // characters are filled up to 24, while 30 become 31, and that option's text starts
        // further right.
        line.resize(std::max(line.size() + 1, help_column), ' ');
        for (const char c : row.help) {
            line += c;
            // A line break inside an option's help is followed by the column's width in spaces, so
            // the continued text lines up under the first line.
            if (c == '\n') line.append(help_column, ' ');
        }
        lines += line + "\n";
    }
    return lines;
}

}  // namespace

// The text is put together on the first call and kept, so the returned reference stays good for
// later callers and the option table is not read before it is needed.
const std::string& help_text() {
    static const std::string text = std::string(R"(usage: gaugehost MODULE.gau [options]
       gaugehost MODULE.gau --dump [--json]
       gaugehost MODULE.gau --extract DIR [--force]
       gaugehost --list DIR
       gaugehost --panel PANEL.CFG [--window NAME | --all-windows] [--gauges DIR]
                 [run options]
       gaugehost --panel PANEL.CFG --windows [--gauges DIR] [--json]
       gaugehost --panel PANEL.CFG --check [--window NAME | --all-windows] [--gauges DIR]
                 [--json]
       gaugehost --panel PANEL.CFG [--window NAME] (--set KEY=LINE | --add LINE |
                 --remove KEY)... [--write]
       gaugehost --batch FILE

Loads a gauge module into the panel host emulator, installs its gauge, sets tokens and
failures, updates it, acts with the mouse, and draws or reports what it shows.

Order of a run: load and install; set the tokens, failures and night; the frames of the
clock, each the simulated aircraft's step, then every gauge updated, generated and drawn;
the clicks and drags, in the order given; the hover; write the PNG; kill, unload. The
aircraft answers the key events the gauges send: the gear travels, the levers and the fuel
follow, and the tokens with them; a token given keeps its value until a key event moves it.

options:
)") +
        option_lines(HelpSection::run) + R"(
Every option's value may also be attached with "=": --updates=3, --token=332=16383.
Without --json and --png a run prints one line: the gauge, its size, the updates, the
key events sent (the first 10 listed, the rest counted) and the hover's result. Warnings
go to standard error as "gaugehost: warning: ..." and do not change the exit code.

Inspecting a module (no run options):
)" +
        option_lines(HelpSection::inspect) + R"(
Composing a panel window:
)" +
        option_lines(HelpSection::panel) + R"(
Editing a panel.cfg's gauge lines (no run options):
)" +
        option_lines(HelpSection::edit) + R"(
A panel line that cannot be opened (its module not found or not a gauge module, without
that gauge), and a gauge that misuses the host or faults as it runs, is marked in its place
with its module!gauge name, and the rest of the window is drawn. Every problem of the window
is told on standard error, one line each, in line order: an error as "gaugehost:
panel.cfg:7: ...", a warning as "gaugehost: warning: panel.cfg:7: ...". The PNG and the
JSON are written all the same; the exit code is then 2 where a line or the window is wrong,
3 where a gauge was closed as it ran: with --all-windows, the worst of its windows.

Many runs in one process:
)" +
        option_lines(HelpSection::batch) + R"(
Mouse coordinates are gauge pixels at the drawn scale (panel pixels with --panel).

exit codes:
  0  success
  1  bad arguments; a --window the panel.cfg does not have; an edit of a gauge line the
     window does not have, or of a key on two of its lines
  2  the module cannot be loaded, or has no such gauge; a panel.cfg line that is wrong
  3  the run failed (the module misused the host, faulted, hung or ended the process,
     or a file or standard output cannot be written)
  4  --check: the panel.cfg has warnings and no errors
)";
    return text;
}

// What the help says of the host's limits.
static_assert(panelhost::largest_input_file_bytes == 16 << 20);
// Equal to 3600 seconds at 1000 frames per second, the highest --seconds and --rate that
// parse_options accepts. Raising either range there means looking at this limit and the help
// again.
static_assert(panelhost::most_clock_frames == 3600000);
static_assert(panelhost::default_recording_limit_bytes == 512 << 20);
static_assert(panelhost::most_records_kept == 100000);
// The help says that the first 10 key events are listed; a change of the constant stops the build
// here until that sentence is changed with it.
static_assert(key_events_summarised == 10);
static_assert(panelhost::largest_picture_px == 8192 * 4096);

namespace {

// The least a recording may be held to: a small gauge's first frame takes about as much.
constexpr std::uint64_t smallest_record_limit_bytes = 1024;

// A whole number from `lowest` to `highest` as the option's value; the message names the
// range, and after it what is counted where that is not plain.
int parse_in_range(const std::string& text, const std::string& option, int lowest, int highest,
                   const std::string& counting = "") {
    // The value is compared as 64 bits and narrowed only once it is known to lie in the range.
    // Narrowed first, 4294967297 would turn into 1 and pass. Both ends of the range are accepted.
    const std::int64_t value = parse_integer(text, option);
    if (value < lowest || value > highest) {
        throw UsageError(option + ": expected " + std::to_string(lowest) + " to " + std::to_string(highest) + counting +
                         ", got: " + text);
    }
    return static_cast<int>(value);
}

// Splits at the first comma and names the half being read, X or Y, in the option name passed on,
// so that an error tells which of the two is wrong.
PIXPOINT parse_point(const std::string& text, const std::string& option) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) throw UsageError(option + ": expected X,Y, got: " + text);
    const std::int64_t x = parse_integer(text.substr(0, comma), option + " X");
    const std::int64_t y = parse_integer(text.substr(comma + 1), option + " Y");
    // Points from -16777216 to 16777216 pass, both ends included. Negative ones are let through,
    // and the check comes before the casts below so that these lose nothing.
    constexpr std::int64_t limit = 1 << 24;  // far beyond any gauge, well inside 32 bits
    if (x < -limit || x > limit || y < -limit || y > limit) throw UsageError(option + ": point out of range: " + text);
    return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

// --compression's word.
panelhost::Compression parse_compression(const std::string& text) {
    // The word must match exactly; there is no shortening and no other case.
    if (text == "fast") return panelhost::Compression::fast;
    if (text == "small") return panelhost::Compression::small;
    throw UsageError("--compression: expected fast or small, got: " + text);
}

// Since draw is the default, it also stands for no task chosen yet. The same task may be set
// again, which lets several --set, --add and --remove options follow one another, while --check
// after --set is refused.
void set_panel_task(Options& options, PanelTask task) {
    if (options.panel_task != PanelTask::draw && options.panel_task != task) {
        throw UsageError("only one of --windows, --check and the edits (--set, --add, --remove)");
    }
    options.panel_task = task;
}

// A --set KEY=LINE, --add LINE or --remove KEY, its line read as a panel.cfg's lines are.
PanelEdit panel_edit(const std::string& option, const std::string& value) {
    using Kind = PanelEdit::Kind;
    // Whatever is neither --set nor --add is taken as --remove, so a caller may pass only these
    // three.
    const Kind kind = option == "--set" ? Kind::set : option == "--add" ? Kind::add : Kind::remove;
    const std::string given = option + " " + value;
    std::string key;
    std::string line = value;
    if (kind != Kind::add) {
        // For --set the first equals sign ends the key, and any later one belongs to the line:
        // gauge03=a!b,0,0 gives the key gauge03 and the line a!b,0,0. For --remove the position is
        // npos, so the substr below takes the whole value as the key.
        const std::size_t equals = kind == Kind::set ? value.find('=') : std::string::npos;
        key = panelhost::trimmed(value.substr(0, equals));
        // A --set value without an equals sign has its whole text as key, which is not empty, so
        // the missing sign needs a test of its own.
        if (key.empty() || (kind == Kind::set && equals == std::string::npos)) {
            throw UsageError(option + ": expected " + (kind == Kind::set ? "KEY=LINE" : "KEY") + ", KEY as gauge03, got: " +
                             value);
        }
        // A removal has no line to read and is finished here; reading one would refuse it.
        if (kind == Kind::remove) return {.kind = kind, .given = given, .gauge = {.key = key}};
        line = value.substr(equals + 1);
    }
    try {
        PanelEdit edit{.kind = kind, .given = given, .gauge = read_gauge_value(line)};
        // Set after the line is read, because the line holds no key. For --add it stays empty.
        edit.gauge.key = key;
        return edit;
    } catch (const PanelError& error) {
        // Turned into a UsageError so that a malformed line ends like any other bad argument, with
        // the whole option quoted in front of the reason.
        throw UsageError(given + ": " + error.what());
    }
}

// With --all-windows, the picture and the recording of each window go to a file of their own:
// into a folder, or to a name with the window's section in it.
void check_per_window(const std::optional<std::string>& path, const std::string& option) {
    // No path means the option was not given, which is fine. A path that has neither the
    // placeholder nor a closing slash or backslash would name one and the same file for every
    // window.
    if (!path || path->find(window_placeholder) != std::string::npos || path->ends_with('/') || path->ends_with('\\')) {
        return;
    }
    throw UsageError(option + " with --all-windows: name a folder, ending in / or \\, or a file with " +
                     window_placeholder + " in its name: " + *path);
}

// Mode::run is the default and stands for no mode chosen yet. Unlike a panel task, a mode cannot
// be given twice, even the same one.
void set_mode(Options& options, Mode mode, const std::string& option) {
    if (options.mode != Mode::run) throw UsageError(option + ": only one of --dump, --extract, --list and --panel");
    options.mode = mode;
}

}  // namespace

// An option with one value, such as --scale or --png, replaces what an earlier one set, whereas
// tokens, mouse steps and edits are added up in the order given. The Options returned for --help
// or --version have not been through the later checks.
Options parse_options(const std::vector<std::string>& arguments) {
    Options options;
    bool window_given = false;
    int options_given = 0;  // and modules; the values read with them are not counted
    bool run_set_up = false;  // whether an option that sets up a run is given
    commandline::OptionReader reader(arguments, commandline::Programs::gaugehost);
    while (reader.next()) {
        ++options_given;
        const std::string& argument = reader.argument();
        const std::optional<Option> option = reader.option();
        // Whether an option sets up a run is read from its table row. A new run option has to be
        // marked there, or the checks after the loop will let it stand beside --dump, --check and
        // the edits.
        if (option && commandline::row_of(*option).sets_up_a_run) run_set_up = true;
        if (option == Option::help) {
            options.help = true;
        } else if (option == Option::version) {
            options.version = true;
        } else if (option == Option::gauge) {
            options.gauge_name = reader.value();
        } else if (option == Option::token) {
            // Warnings are put into the Options and not printed here: run_options prints them, and
            // only after it has dealt with --help and --version.
            options.run.tokens.push_back(commandline::parse_token_setting(argument, reader.value(), options.warnings));
        } else if (option == Option::token_raw) {
            options.run.tokens.push_back(commandline::parse_token_raw_setting(argument, reader.value()));
        } else if (option == Option::fail) {
            // Called only for its check of the name; the result is dropped, and electrics_failed
            // is all that the run learns of it.
            commandline::parse_failed_system(reader.value());
            options.run.electrics_failed = true;
        } else if (option == Option::airspeed) {
            options.run.airspeed_knots = commandline::parse_airspeed(reader.value());
        } else if (option == Option::night) {
            options.run.night = true;
        } else if (option == Option::scale) {
            const std::string& text = reader.value();
            const double scale = parse_number(text, argument);
            // Written as a negated comparison because any comparison with NaN is false: NaN fails
            // this test, but would slip through one for scale <= 0.0. The largest scale itself is
            // accepted.
            if (!(scale > 0.0) || !std::isfinite(scale) || scale > panelhost::largest_scale) {
                throw UsageError("--scale: expected a number above 0 and at most " + panelhost::number(panelhost::largest_scale) +
                                 ", got: " + text);
            }
            options.scale = scale;
        } else if (option == Option::updates) {
            options.run.frames = parse_in_range(reader.value(), argument, 0, 1000000);
        } else if (option == Option::scenario) {
            options.scenario_path = reader.value();
        } else if (option == Option::seconds) {
            const std::string& text = reader.value();
            const double seconds = parse_number(text, argument);
            // NaN is refused by the negated comparison and infinity by the upper bound. Zero and
            // 3600 are both accepted.
            if (!(seconds >= 0.0) || seconds > 3600.0) throw UsageError("--seconds: expected 0 to 3600, got: " + text);
            options.run.seconds = seconds;
        } else if (option == Option::rate) {
            options.run.rate_per_second = parse_in_range(reader.value(), argument, 1, 1000, " frames per second");
        } else if (option == Option::record) {
            options.run.record_path = reader.value();
        } else if (option == Option::record_every) {
            options.run.record_every = parse_in_range(reader.value(), argument, 1, 1000);
        } else if (option == Option::record_limit) {
            const std::string& text = reader.value();
            const auto bytes = panelhost::byte_size_field(text);
            // A text that is no size and a size that is too small get the same message. As plain
            // bytes, 1023 is refused and 1024 accepted.
            if (!bytes || *bytes < smallest_record_limit_bytes) {
                throw UsageError("--record-limit: expected a size of at least " +
                                 panelhost::byte_size(smallest_record_limit_bytes) + " (bytes, or with K, M or G), got: " + text);
            }
            options.run.record_limit_bytes = *bytes;
        } else if (option == Option::fuel_as_float) {
            options.run.fuel = panelhost::FuelStorage::float64;
        } else if (option == Option::click) {
            // Clicks and drags go into one list, which keeps their order among each other: a
            // click, a drag and a click are carried out as given. The hover has a field of its
            // own, and the last one given counts.
            options.run.mouse_steps.push_back({panelhost::MouseStep::click, parse_point(reader.value(), argument)});
        } else if (option == Option::drag) {
            options.run.mouse_steps.push_back({panelhost::MouseStep::drag, parse_point(reader.value(), argument)});
        } else if (option == Option::hover) {
            options.run.hover = parse_point(reader.value(), argument);
        } else if (option == Option::png) {
            options.run.png_path = reader.value();
        } else if (option == Option::compression) {
            options.run.compression = parse_compression(reader.value());
        } else if (option == Option::json) {
            options.json = true;
        } else if (option == Option::module_time_limit) {
            const std::string& text = reader.value();
            const std::optional<double> limit = panelhost::module_time_limit_field(text);
            if (!limit) throw UsageError(panelhost::module_time_limit_refused(text));
            options.module_time_limit = *limit;
        } else if (option == Option::dump) {
            set_mode(options, Mode::dump, argument);
        } else if (option == Option::extract) {
            set_mode(options, Mode::extract, argument);
            options.folder = reader.value();
        } else if (option == Option::list) {
            set_mode(options, Mode::list, argument);
            options.folder = reader.value();
        } else if (option == Option::list_module) {
            set_mode(options, Mode::list_module, argument);
            // The module is this option's value, so a bare argument after it is refused as a
            // second module.
            options.module_path = reader.value();
        } else if (option == Option::panel) {
            set_mode(options, Mode::panel, argument);
            options.panel_path = reader.value();
        } else if (option == Option::batch) {
            set_mode(options, Mode::batch, argument);
            options.batch_path = reader.value();
        } else if (option == Option::window) {
            options.window = reader.value();
            // Remembered apart from the name, so that the checks after the loop can tell that the
            // option was given without judging by the name's value.
            window_given = true;
        } else if (option == Option::all_windows) {
            options.all_windows = true;
        } else if (option == Option::windows) {
            set_panel_task(options, PanelTask::list_windows);
        } else if (option == Option::check) {
            set_panel_task(options, PanelTask::check);
        } else if (option == Option::set || option == Option::add || option == Option::remove) {
            set_panel_task(options, PanelTask::edit);
            options.edits.push_back(panel_edit(argument, reader.value()));
        } else if (option == Option::write) {
            options.write = true;
        } else if (option == Option::force) {
            options.force = true;
        } else if (option == Option::gauges) {
            options.gauges_folder = reader.value();
        } else if (options.module_path.empty()) {
            // An argument that no branch above took is the module, and only one may be given.
            options.module_path = argument;
        } else {
            throw UsageError("more than one module given: " + argument);
        }
    }
    // The count must be exactly 1, which is --batch itself, as its value is not counted. This
    // comes before the return for --help, so --batch together with --help is refused.
    if (options.mode == Mode::batch && options_given != 1) throw UsageError("--batch FILE takes no other arguments");
    // Leaves before the checks of combinations, so that --help and --version work beside options
    // that would not go together, as in --help --force.
    if (options.help || options.version) return options;
    const bool inspecting = options.mode == Mode::dump || options.mode == Mode::extract || options.mode == Mode::list;
    const panelhost::RunPlan& run = options.run;
    // A run is measured either in frames or in time. --updates is refused beside a scenario even
    // when --seconds is missing.
    if (run.frames && (options.scenario_path || run.seconds)) {
        throw UsageError("--updates counts the frames of a still run; a scenario runs for --seconds");
    }
    if (inspecting && run_set_up) throw UsageError("--dump, --extract and --list take no run options (see --help)");
    if (options.json && options.mode == Mode::extract) throw UsageError("--extract takes no --json");
    if (options.mode == Mode::extract && options.folder.empty()) throw UsageError("--extract: expected a folder name");
    if (options.force && options.mode != Mode::extract) throw UsageError("--force goes with --extract");
    if (options.mode != Mode::panel && (window_given || options.gauges_folder)) {
        throw UsageError("--window and --gauges go with --panel");
    }
    if (options.mode != Mode::panel && (options.all_windows || options.panel_task != PanelTask::draw)) {
        throw UsageError("--all-windows, --windows, --check, --set, --add and --remove go with --panel");
    }
    if (options.write && options.panel_task != PanelTask::edit) throw UsageError("--write goes with --set, --add and --remove");
    // --window is not refused here, as it says which window's lines are edited.
    if (options.panel_task == PanelTask::edit && (run_set_up || options.all_windows || options.gauges_folder || options.json)) {
        throw UsageError("--set, --add and --remove edit the panel.cfg: no run options, --all-windows, --gauges or --json");
    }
    if (options.all_windows && window_given) throw UsageError("--all-windows draws every window: give it or --window");
    // --json and --gauges pass, since they bear on how the list is made and shown and not on which
    // windows are in it.
    if (options.panel_task == PanelTask::list_windows && (run_set_up || window_given || options.all_windows)) {
        throw UsageError("--windows lists every window and takes no --window, --all-windows or run options");
    }
    if (options.panel_task == PanelTask::check && run_set_up) throw UsageError("--check draws nothing and takes no run options");
    // Only drawing needs this. The other tasks have refused run options above, so they have no
    // picture or recording that could need a name for each window.
    if (options.all_windows && options.panel_task == PanelTask::draw) {
        if (!run.mouse_steps.empty() || run.hover) {
            throw UsageError("--click, --drag and --hover name points of one window: give --window, not --all-windows");
        }
        check_per_window(run.png_path, "--png");
        check_per_window(run.record_path, "--record");
    }
    // A batch has its runs in its file, and --list-module has filled in its module from its value,
    // so the checks on a module argument below do not concern them.
    if (options.mode == Mode::batch || options.mode == Mode::list_module) return options;
    // True for a plain run, --dump and --extract, the modes left here that work on a single module
    // file. The others name a folder or a panel.cfg and must have no module beside it.
    const bool takes_module = options.mode != Mode::list && options.mode != Mode::panel;
    if (takes_module && options.module_path.empty()) throw UsageError("no module given (see --help)");
    if (!takes_module && options.gauge_name) throw UsageError("--gauge goes with a module; --panel lines name their gauges");
    if (!takes_module && !options.module_path.empty()) {
        throw UsageError("--list and --panel take no module: " + options.module_path);
    }
    return options;
}

void warn(const std::string& message) { std::fprintf(stderr, "gaugehost: warning: %s\n", message.c_str()); }

// Gives the code back so that a caller can tell the error and leave in one statement, as in return
// fail(...). It does not end the process itself.
int fail(ExitCode code, const std::string& message) {
    std::fprintf(stderr, "gaugehost: %s\n", message.c_str());
    return code;
}

}  // namespace gaugehost
