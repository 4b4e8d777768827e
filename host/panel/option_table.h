// Every option of gaugehost and gaugeview, one row each: its name, the form of its value, the
// programs that take it, and where and how gaugehost's --help lists it. The option reader
// knows an option by its row; each program's parser handles the option its row names.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace commandline {

// What an option sets; each program's parser acts on the ones its rows give it.
enum class Option {
    help, version, gauge, token, token_raw, fail, night, airspeed, scale, updates, scenario, seconds, rate, record,
    record_every, record_limit, fuel_as_float, click, drag, hover, png, compression, json, module_time_limit, dump,
    extract, force, list, list_module, panel, window, all_windows, windows, check, gauges, set, add, remove, write,
    batch, frame_cost,
};

enum class Programs : unsigned { gaugehost = 1, gaugeview = 2, both = 3 };

constexpr bool takes(Programs row, Programs program) {
    return (static_cast<unsigned>(row) & static_cast<unsigned>(program)) != 0;
}

// Where gaugehost's --help lists an option, under which of its headings; hidden: nowhere.
enum class HelpSection { hidden, run, inspect, panel, edit, batch };

struct OptionRow {
    Option option;
    std::string_view name;   // "--scale"
    std::string_view value;  // the value's form as --help names it ("S"); empty: it takes none
    std::string_view alias;  // another name for it ("-h"), or none
    Programs programs;
    HelpSection section = HelpSection::hidden;
    std::string_view help;  // gaugehost's --help text of it, its lines broken where they are shown
    // Whether it sets up a run of gauges, which --dump, --extract and --list refuse.
    bool sets_up_a_run = false;
};

std::span<const OptionRow> option_rows();

// The option's row.
const OptionRow& row_of(Option option);

// The row of the option NAME (or its alias) that PROGRAM takes; none where it takes no such option.
std::optional<Option> find_option(std::string_view name, Programs program);

}  // namespace commandline
