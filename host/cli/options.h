// What the gaugehost command line asks for, read from its arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "panel/option_reader.h"
#include "panel/panel_config.h"
#include "base/module_time_limit.h"
#include "run/run_plan.h"

namespace gaugehost {

// The exit codes, as --help lists them.
enum ExitCode : int {
    exit_ok = 0,
    exit_bad_arguments = 1,
    exit_bad_module = 2,
    exit_run_failed = 3,
    exit_only_warnings = 4,  // --check: the panel.cfg has warnings and no errors
};

// What a run does: run one gauge (the default), or inspect a module or a folder, or compose
// a panel window, or run the command lines of a batch file.
// list_module: the child of a --list that loads one module (panel/listed_module.h).
enum class Mode { run, dump, extract, list, list_module, panel, batch };

// What --panel does with the panel.cfg: draw a window (or every window), list its windows,
// check it for problems, or edit its gauge lines.
enum class PanelTask { draw, list_windows, check, edit };

// A --set, --add or --remove: an edit of the panel.cfg's gauge lines, made in the order given.
struct PanelEdit {
    enum class Kind { set, add, remove };
    Kind kind;
    std::string given;  // the option and its value, for messages: "--remove gauge05"
    PlacedGauge gauge;  // set: the line's key and its gauge; add: the gauge; remove: the key alone
};

struct Options {
    Mode mode = Mode::run;
    std::string module_path;
    std::string folder;          // --extract: where the bitmaps go; --list: the folder listed
    std::string panel_path;      // --panel
    std::string batch_path;      // --batch
    PanelTask panel_task = PanelTask::draw;
    std::optional<std::string> window;  // --panel: its section, title or ident; none: its first window
    bool all_windows = false;           // --panel: every window of the file, each its own run
    std::vector<PanelEdit> edits;       // --panel: the edits of --window's window, in order
    bool write = false;                 // the edits written over the panel.cfg, else printed
    std::optional<std::string> gauges_folder;  // --panel: the modules' folder, else the panel.cfg's
    std::optional<std::string> gauge_name;  // the module's first gauge when not given
    std::optional<std::string> scenario_path;  // read into run.scenario before the run
    double scale = 1.0;
    double module_time_limit = panelhost::default_module_time_limit_s;  // seconds a call into module code may take
    panelhost::RunPlan run;  // what a run of the gauge or the panel does
    bool force = false;  // --extract: replace files that are there already
    bool json = false;
    bool help = false;
    bool version = false;
    // What was taken but is likely not what was meant, one line each.
    std::vector<std::string> warnings;
};

using commandline::UsageError;

// In --png and --record with --all-windows, what stands for each window's section name.
inline constexpr char window_placeholder[] = "{window}";

Options parse_options(const std::vector<std::string>& arguments);

const std::string& help_text();

// Prints "gaugehost: warning: MESSAGE" on standard error; the run goes on.
void warn(const std::string& message);

// Prints "gaugehost: MESSAGE" as the one line of an error and returns the code.
int fail(ExitCode code, const std::string& message);

}  // namespace gaugehost
