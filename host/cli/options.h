// What the gaugehost command line asks for, read from its arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace panelhost {
class TokenStore;
}

namespace gaugehost {

// The exit codes, as --help lists them.
enum ExitCode : int {
    exit_ok = 0,
    exit_bad_arguments = 1,
    exit_bad_module = 2,
    exit_run_failed = 3,
};

struct TokenOption {
    std::uint32_t token;
    bool raw;             // the eight bytes are given as they are stored
    double number;        // when not raw
    std::uint64_t bytes;  // when raw: the eight bytes as one little-endian 64-bit number
};

struct Point {
    std::int32_t x;
    std::int32_t y;
};

struct MouseStep {
    enum Kind { click, drag } kind;
    Point point;
};

// What a run does: run one gauge (the default), or inspect a module or a folder, or compose
// a panel window.
enum class Mode { run, dump, extract, list, panel };

struct Options {
    Mode mode = Mode::run;
    std::string module_path;
    std::string folder;          // --extract: where the bitmaps go; --list: the folder listed
    std::string panel_path;      // --panel
    std::string window = "Window00";
    std::optional<std::string> gauges_folder;  // --panel: the modules' folder, else the panel.cfg's
    std::optional<std::string> gauge_name;  // the module's first gauge when not given
    std::vector<TokenOption> tokens;
    bool electrics_failed = false;
    bool night = false;
    double scale = 1.0;
    int updates = 1;
    std::vector<MouseStep> mouse_actions;  // in the order given
    std::optional<Point> hover;
    std::optional<std::string> png_path;
    bool json = false;
    bool help = false;
};

// A bad argument: its message is the one line the program prints.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Options parse_options(const std::vector<std::string>& arguments);

extern const char* const help_text;

// Prints "gaugehost: MESSAGE" as the one line of an error and returns the code.
int fail(ExitCode code, const std::string& message);

// Stores the --token and --token-raw values, in the order given.
void set_tokens(panelhost::TokenStore& store, const std::vector<TokenOption>& tokens);

}  // namespace gaugehost
