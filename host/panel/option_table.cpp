/*
 * Holds the options of both programs as one constant table, checked as it compiles, and looks
 * things up in it. An argument's text comes in through find_option, which OptionReader calls with
 * the program running, and goes on as an Option value; row_of leads from that value back to its
 * row, and option_rows hands out the whole table. Nothing here changes at run time, so no call
 * depends on an earlier one. The two static_asserts keep the rules the lookups lean on: a name
 * belongs to one row, and an option up to frame_cost has a row.
 */
#include "panel/option_table.h"

#include <algorithm>

namespace commandline {

namespace {

// In the order gaugehost's --help lists them; the last two are listed only by gaugeview's
// --help, or by neither: --list-module starts the child of --list and of layout mode's add list.
constexpr OptionRow rows[] = {
    {.option = Option::gauge,
     .name = "--gauge",
     .value = "NAME",
     .programs = Programs::both,
     .section = HelpSection::run,
     .help = "the gauge to run (default: the module's first gauge)"},
    {.option = Option::token,
     .name = "--token",
     .value = "N=VALUE",
     .programs = Programs::both,
     .section = HelpSection::run,
     .help = "set token N to VALUE, stored as a 64-bit float (e.g. 332=16383,\n"
             "61=345.7, 128=-4096); may be repeated. nan, inf and -inf are\n"
             "taken as written, since gauges must cope with them; a number too\n"
             "large for a 64-bit float (1e400) becomes inf, with a warning. A\n"
             "token that no gauge of the run reads is set, with a warning",
     .sets_up_a_run = true},
    {.option = Option::token_raw,
     .name = "--token-raw",
     .value = "N=HEX16",
     .programs = Programs::both,
     .section = HelpSection::run,
     .help = "set token N's eight stored bytes to the 64-bit number HEX16,\n"
             "exactly 16 hex digits, most significant first: the low 32 bits\n"
             "are the stored value's low half. 0000000000000001 is the 32-bit\n"
             "integer 1, 3FF0000000000000 the float 1.0; may be repeated",
     .sets_up_a_run = true},
    {.option = Option::fail,
     .name = "--fail",
     .value = "electrics",
     .programs = Programs::both,
     .section = HelpSection::run,
     .help = "the panel electrics have failed",
     .sets_up_a_run = true},
    {.option = Option::night,
     .name = "--night",
     .programs = Programs::both,
     .section = HelpSection::run,
     .help = "draw at night: elements that are not lit are dimmed, and so is\n"
             "a panel window's background",
     .sets_up_a_run = true},
    {.option = Option::airspeed,
     .name = "--airspeed",
     .value = "KNOTS",
     .programs = Programs::both,
     .section = HelpSection::run,
     .help = "hold the airspeed (token 61) at KNOTS (at least 0) from the first\n"
             "frame, as a scenario's \"0 airspeed KNOTS\" does",
     .sets_up_a_run = true},
    {.option = Option::scale,
     .name = "--scale",
     .value = "S",
     .programs = Programs::both,
     .section = HelpSection::run,
     .help = "draw at S times the bitmaps' size (above 0, at most 16; default 1)",
     .sets_up_a_run = true},
    {.option = Option::updates,
     .name = "--updates",
     .value = "K",
     .programs = Programs::gaugehost,
     .section = HelpSection::run,
     .help = "run K frames before the mouse acts (default: until every gauge has\n"
             "settled, a needle at its goal; at least 1)",
     .sets_up_a_run = true},
    {.option = Option::scenario,
     .name = "--scenario",
     .value = "FILE",
     .programs = Programs::both,
     .section = HelpSection::run,
     .help = "run the timed actions of FILE, one a line: \"1.0 click 30,30\",\n"
             "\"2.5 drag 80,300 -> 80,0 over 1.5\" (held: every frame sends the\n"
             "pointer to the area where the drag began), \"0 airspeed 0:0 10:120\"\n"
             "or \"0 airspeed 120\", \"4 token 307 raw 0000000000000001\" or\n"
             "\"4 token 332 16383\", \"6 fail electrics\", \"9 repair electrics\";\n"
             "times in seconds, # starts a comment; a file of at most 16 MB",
     .sets_up_a_run = true},
    {.option = Option::seconds,
     .name = "--seconds",
     .value = "S",
     .programs = Programs::gaugehost,
     .section = HelpSection::run,
     .help = "how long the clock runs (0 to 3600; default with --scenario: its\n"
             "last action's end and 5 seconds more). A run's clock takes at\n"
             "most 3600000 frames (an hour at 1000 a second): a longer one is\n"
             "refused before it begins",
     .sets_up_a_run = true},
    {.option = Option::rate,
     .name = "--rate",
     .value = "N",
     .programs = Programs::gaugehost,
     .section = HelpSection::run,
     .help = "frames per second of the clock (1 to 1000; default 18)",
     .sets_up_a_run = true},
    {.option = Option::record,
     .name = "--record",
     .value = "FILE",
     .programs = Programs::gaugehost,
     .section = HelpSection::run,
     .help = "write the frames as an animated PNG, each shown for its time,\n"
             "to the file as they come; it is in place once the run has ended",
     .sets_up_a_run = true},
    {.option = Option::record_every,
     .name = "--record-every",
     .value = "K",
     .programs = Programs::gaugehost,
     .section = HelpSection::run,
     .help = "record every K-th frame (default 1)",
     .sets_up_a_run = true},
    {.option = Option::record_limit,
     .name = "--record-limit",
     .value = "SIZE",
     .programs = Programs::gaugehost,
     .section = HelpSection::run,
     .help = "the most the recording's file may hold: bytes, or with K, M or G\n"
             "(64M; at least 1K; default 512M). At the limit no more frames are\n"
             "recorded: the file holds those before, and a warning says so",
     .sets_up_a_run = true},
    {.option = Option::fuel_as_float,
     .name = "--fuel-as-float",
     .programs = Programs::gaugehost,
     .section = HelpSection::run,
     .help = "the aircraft stores token 307 as the float 1.0 or 0.0, not as the\n"
             "32-bit integer 1 or 0 in the low half",
     .sets_up_a_run = true},
    {.option = Option::click,
     .name = "--click",
     .value = "X,Y",
     .programs = Programs::gaugehost,
     .section = HelpSection::run,
     .help = "a left single click at gauge pixel (X, Y); may be repeated",
     .sets_up_a_run = true},
    {.option = Option::drag,
     .name = "--drag",
     .value = "X,Y",
     .programs = Programs::gaugehost,
     .section = HelpSection::run,
     .help = "a left drag to gauge pixel (X, Y); may be repeated",
     .sets_up_a_run = true},
    {.option = Option::hover,
     .name = "--hover",
     .value = "X,Y",
     .programs = Programs::gaugehost,
     .section = HelpSection::run,
     .help = "report the cursor and help id at gauge pixel (X, Y)",
     .sets_up_a_run = true},
    {.option = Option::png,
     .name = "--png",
     .value = "FILE",
     .programs = Programs::gaugehost,
     .section = HelpSection::run,
     .help = "write the drawn gauge to FILE as an RGBA PNG; pixels where\n"
             "nothing is drawn are transparent (0, 0, 0, 0)",
     .sets_up_a_run = true},
    {.option = Option::compression,
     .name = "--compression",
     .value = "LEVEL",
     .programs = Programs::gaugehost,
     .section = HelpSection::run,
     .help = "how the PNG and the recording are compressed: fast (the default),\n"
             "zlib's fastest level, for the many files of a batch; or small,\n"
             "zlib's default level, about a quarter smaller for about a third\n"
             "more time, for files that are kept",
     .sets_up_a_run = true},
    {.option = Option::json,
     .name = "--json",
     .programs = Programs::gaugehost,
     .section = HelpSection::run,
     .help = "print a JSON report: where each gauge lies, its element tree and\n"
             "mouse areas, what each click and drag reached, the hover's result,\n"
             "the service journal, the key events sent, and the timeline: each\n"
             "key event with its frame, time and effect on the aircraft, and the\n"
             "tokens the aircraft moved; the aircraft's state at the end. Of the\n"
             "journal's service calls and key events and of the timeline's key\n"
             "events and token changes, the first 100000 of each are listed:\n"
             "past that, \"cut\" in the report and a warning say where each was cut"},
    {.option = Option::module_time_limit,
     .name = "--module-time-limit",
     .value = "S",
     .programs = Programs::both,
     .section = HelpSection::run,
     .help = "how long one call into a module's code may take, in seconds\n"
             "(above 0, at most 3600; default 5): a call that takes longer is the\n"
             "module's failure, \"module hung in GAUGE CALL for S s\""},
    {.option = Option::help,
     .name = "--help",
     .alias = "-h",
     .programs = Programs::both,
     .section = HelpSection::run,
     .help = "print this help"},
    {.option = Option::version,
     .name = "--version",
     .programs = Programs::both,
     .section = HelpSection::run,
     .help = "print gaugehost's version"},
    {.option = Option::dump,
     .name = "--dump",
     .programs = Programs::gaugehost,
     .section = HelpSection::inspect,
     .help = "print the gauge's records: header, element tree with every field\n"
             "the module sets, failure lists, nonlinearity table, mouse-area tree\n"
             "(boxes in gauge pixels, cursors, help ids, key events, which areas\n"
             "call a mouse function); with --json as JSON, adding the file's\n"
             "binary facts (size, exports, imports, resources)"},
    {.option = Option::extract,
     .name = "--extract",
     .value = "DIR",
     .programs = Programs::gaugehost,
     .section = HelpSection::inspect,
     .help = "write every bitmap resource into DIR as ID.bmp (e.g. 4096.bmp),\n"
             "each checked as drawing reads it first; no file is replaced\n"
             "unless --force is given"},
    {.option = Option::force,
     .name = "--force",
     .programs = Programs::gaugehost,
     .section = HelpSection::inspect,
     .help = "with --extract: replace the files that are there already"},
    {.option = Option::list,
     .name = "--list",
     .value = "DIR",
     .programs = Programs::gaugehost,
     .section = HelpSection::inspect,
     .help = "list the modules in DIR: gauge names, header versions, sizes in\n"
             "pixels, and for each other file why it is not a gauge module;\n"
             "with --json as JSON"},
    {.option = Option::panel,
     .name = "--panel",
     .value = "FILE",
     .programs = Programs::both,
     .section = HelpSection::panel,
     .help = "draw a window of a panel.cfg: its background (file=) or size_mm,\n"
             "background_color and gaugeNN=module!gauge, x, y[, w[, h]] lines,\n"
             "placed and sized in size_mm's units (a file of at most 16 MB).\n"
             "Tokens, --fail,\n"
             "--night, --updates, clicks, drags and --hover apply to every gauge;\n"
             "mouse points are panel pixels and reach the gauge under them;\n"
             "--scale S draws the whole window, background included, S times\n"
             "larger, and its mouse points are the larger window's pixels;\n"
             "--png writes the window, --json the same report as for a\n"
             "single gauge, which runs as a panel of one gauge at (0, 0), with\n"
             "the gauges marked in their places and the window's problems. A\n"
             "window holds at most 33554432 pixels (8192 x 4096): what the host\n"
             "can draw, record and write in its 32-bit process"},
    {.option = Option::window,
     .name = "--window",
     .value = "NAME",
     .programs = Programs::both,
     .section = HelpSection::panel,
     .help = "the window to draw, by its section, title or ident, in any case\n"
             "(default: the file's first window)"},
    {.option = Option::all_windows,
     .name = "--all-windows",
     .programs = Programs::gaugehost,
     .section = HelpSection::panel,
     .help = "draw every window, each a run of its own with the same tokens,\n"
             "failures, night, updates, rate and scenario (one without clicks\n"
             "or drags); --png and --record then name a folder, ending in / or\n"
             "\\, which gets SECTION.png for each window, or a file name with\n"
             "{window} in it, which stands for the section; --json prints\n"
             "{\"windows\": [...]}, the report of each. No --click, --drag or\n"
             "--hover: they name points of one window"},
    {.option = Option::windows,
     .name = "--windows",
     .programs = Programs::gaugehost,
     .section = HelpSection::panel,
     .help = "list every window: section, title, ident, design and pixel sizes,\n"
             "background (its file and size, or why it is not drawn), visible,\n"
             "position, and each gauge line's box in window pixels and whether\n"
             "it is drawn; with --json as JSON. Takes no run options"},
    {.option = Option::check,
     .name = "--check",
     .programs = Programs::gaugehost,
     .section = HelpSection::panel,
     .help = "name every problem of the window (or with --all-windows of every\n"
             "window) as \"panel.cfg:LINE: what, and what to do\", a warning as\n"
             "\"warning: panel.cfg:LINE: ...\", in line order, then a line of\n"
             "counts (\"panel.cfg: 2 errors, 3 warnings\" or \"panel.cfg: no\n"
             "problems\"); with --json as {\"problems\": [{file, line, severity,\n"
             "message}], \"errors\", \"warnings\"}. Draws nothing, takes no run\n"
             "options; exit code 0, 4 with warnings only, 2 with errors"},
    {.option = Option::gauges,
     .name = "--gauges",
     .value = "DIR",
     .programs = Programs::both,
     .section = HelpSection::panel,
     .help = "where the modules are (default: the panel.cfg's folder, then the\n"
             "simulator's Gauges folder three folders above it)"},
    {.option = Option::set,
     .name = "--set",
     .value = "KEY=LINE",
     .programs = Programs::gaugehost,
     .section = HelpSection::edit,
     .help = "give the window's gauge line KEY (gauge03) the gauge LINE, written\n"
             "as in a panel.cfg: module!gauge, x, y[, w[, h]]. The line keeps\n"
             "its spacing, its comment and a field after h; it stays without w\n"
             "or h unless LINE gives them, and loses them where LINE does not"},
    {.option = Option::add,
     .name = "--add",
     .value = "LINE",
     .programs = Programs::gaugehost,
     .section = HelpSection::edit,
     .help = "a new line gaugeNN=LINE after the window's last gauge line (or its\n"
             "last key line), NN one more than the window's highest"},
    {.option = Option::remove,
     .name = "--remove",
     .value = "KEY",
     .programs = Programs::gaugehost,
     .section = HelpSection::edit,
     .help = "delete the window's gauge line KEY\n"
             "Each may be repeated, and the edits are made in the order given,\n"
             "in --window's window (default: the file's first), changing no\n"
             "other byte of the file. Without --write the edited file is\n"
             "printed, byte for byte"},
    {.option = Option::write,
     .name = "--write",
     .programs = Programs::gaugehost,
     .section = HelpSection::edit,
     .help = "write the edited file over the panel.cfg, whole or not at all,\n"
             "keeping the file as it was as PANEL.CFG.bak, and print one line:\n"
             "the edits made (the key of each line added) and the files written"},
    {.option = Option::batch,
     .name = "--batch",
     .value = "FILE",
     .programs = Programs::gaugehost,
     .section = HelpSection::batch,
     .help = "run each line of FILE (- for standard input) as one gaugehost\n"
             "command line (arguments separated by spaces, no quoting; blank\n"
             "lines and lines starting with # skipped), in order; each run's\n"
             "output starts with the byte 0x1E, so that --json reports form a\n"
             "JSON text sequence. Stops at the first line that fails, naming\n"
             "it, with that line's exit code. A file of at most 16 MB, a line\n"
             "of standard input at most as long"},

    {.option = Option::list_module, .name = "--list-module", .value = "MODULE", .programs = Programs::both},
    {.option = Option::frame_cost, .name = "--frame-cost", .programs = Programs::gaugeview},
};

// One row for each name: the reader finds an option by it.
constexpr bool names_unique() {
    // Counts over the whole table once or twice for each row, work that the compiler does and the
    // running program never repeats. The first clash ends it with false, without telling which row
    // it was, so after a failed build the row added last is the one to look at first.
    for (const OptionRow& row : rows) {
        // A row counts itself, so the right count is 1 and not 0. With a second row named
        // "--scale" the count would be 2 and the answer false. This holds across programs too: one
        // name can't have a row for gaugehost and another for gaugeview, so an option that both
        // take is one row with Programs::both.
        if (std::ranges::count(rows, row.name, &OptionRow::name) != 1) return false;
        // Here the right count is 0, since an alias is compared with the names: "-h" is held
        // against "--gauge", "--token" and the rest, and meets none. An alias equal to some row's
        // name would give one text two meanings, settled by whichever row came first. Most rows
        // have an empty alias, which means there is none and is passed over.
        if (!row.alias.empty() && std::ranges::count(rows, row.alias, &OptionRow::name) != 0) return false;
    }
    return true;
}
// Stops the build on a clash, so find_option can take the first match without looking for a second
// one of the same name.
static_assert(names_unique());

// Goes the other way from names_unique: it starts from the values of Option and looks for each in
// the table. It proves at least one row for a value, not exactly one; if two rows with different
// names shared an option, row_of would give the earlier.
constexpr bool every_option_has_a_row() {
    // Takes the values of Option to run from 0 without gaps, with frame_cost the greatest. A
    // number left out between them would have no row and fail the check. An enumerator placed
    // after frame_cost lies beyond the loop and goes unchecked, so whoever adds one there must
    // move this bound, and the assertion's message, along with it.
    for (int option = 0; option <= static_cast<int>(Option::frame_cost); ++option) {
        // The loop counts in int, so the row's option is cast to be compared with it. When the
        // count reaches the number of Option::rate, the row named "--rate" matches and the loop
        // goes on; a number that no row matches ends it with false.
        if (std::ranges::none_of(rows, [&](const OptionRow& row) { return static_cast<int>(row.option) == option; })) {
            return false;
        }
    }
    return true;
}
// row_of dereferences what it finds without a test, and this is what allows it. An option put into
// the enumeration before frame_cost but forgotten in rows fails the build here, instead of sending
// row_of past the end of the table.
static_assert(every_option_has_a_row(), "a row for every option, the last of which is frame_cost");

}  // namespace

// The span looks into the constant table itself, so nothing is copied and the rows stay valid for
// the whole run. All rows are in it, those of one program only and the two at the end without help
// text included; a caller that wants one program's options has to look at each row's programs.
std::span<const OptionRow> option_rows() { return rows; }

// Unlike find_option it does not ask which program is running: Option::rate gives its row to any
// caller, though that row names gaugehost alone. The reference is into the constant table, so a
// caller may keep it.
const OptionRow& row_of(Option option) {
    // The search needs no test for the end, because the assertion above has shown a row for every
    // value from 0 to frame_cost. The precondition is therefore a real enumerator: for a number
    // cast to Option from outside that range there is no row to refer to.
    return *std::ranges::find_if(rows, [&](const OptionRow& row) { return row.option == option; });
}

// Compares the whole text, case included, so neither "--Scale" nor "--sc" finds "--scale". An
// attached value must be cut off beforehand, as OptionReader::next does: "--scale=2" as it stands
// matches no row. A row counts only if takes accepts its programs for the program given, so an
// option of the other program's comes out just like an unknown one.
std::optional<Option> find_option(std::string_view name, Programs program) {
    const auto row = std::ranges::find_if(rows, [&](const OptionRow& row) {
        // The inner parentheses matter: && binds tighter than ||, so without them a matching name
        // would count whatever the program. The test for an empty alias matters too. An empty
        // argument on the command line arrives here as an empty name, and without the test it
        // would equal the missing alias of the first row and be read as --gauge; with it, no row
        // matches.
        return (row.name == name || (!row.alias.empty() && row.alias == name)) && takes(row.programs, program);
    });
    // Finding no row is not an error at this point. OptionReader::next decides what it means: an
    // argument that starts with "-" is refused as an unknown option, and any other, such as a
    // module's path, is an operand.
    if (row == std::ranges::end(rows)) return std::nullopt;
    // Gives the option and not the text that led to it, so "-h" and "--help" both come out as
    // Option::help and the caller has one case to handle. What the user typed is still in
    // OptionReader::argument, and the rest of the row is a row_of call away.
    return row->option;
}

}  // namespace commandline
