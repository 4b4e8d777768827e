/*
 * Turns the command line into Options in one pass from left to right and throws UsageError at the
 * first argument it cannot accept. parse_options picks the option and takes its value, and the
 * helpers convert the text, check its range and name the option in their messages. Tokens, clicks
 * and drags collect in the order given, while a repeated single setting such as --scale or --png
 * replaces the earlier one.
 */
#include "options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace gaugehost {

// A raw string, printed exactly as laid out here. The limits it states, such as the 16 for --scale
// and the 16 hex digits, are enforced separately by the parsing code below, so the two must change
// together.
const char* const help_text = R"(usage: gaugehost MODULE.gau [options]

Loads a gauge module into the panel host emulator, installs its gauge, sets tokens and
failures, updates it, acts with the mouse, and draws or reports what it shows.

Order of a run: load and install; set the tokens, failures and night; update K times;
the clicks and drags, in the order given; the hover; draw and write the PNG; kill, unload.

options:
  --gauge NAME          the gauge to run (default: the module's first gauge)
  --token N=VALUE       set token N to VALUE, stored as a 64-bit float (e.g. 332=16383,
                        61=345.7, 128=-4096); may be repeated
  --token-raw N=HEX16   set token N's eight stored bytes to the 64-bit number HEX16,
                        exactly 16 hex digits, most significant first: the low 32 bits
                        are the stored value's low half. 0000000000000001 is the 32-bit
                        integer 1, 3FF0000000000000 the float 1.0; may be repeated
  --fail electrics      the panel electrics have failed
  --night               draw at night: elements that are not lit are dimmed
  --scale S             draw at S times the bitmaps' size (above 0, at most 16; default 1)
  --updates K           update the gauge K times before the mouse acts (default 1)
  --click X,Y           a left single click at gauge pixel (X, Y); may be repeated
  --drag X,Y            a left drag to gauge pixel (X, Y); may be repeated
  --hover X,Y           report the cursor and help id at gauge pixel (X, Y)
  --png FILE            write the drawn gauge to FILE as an RGBA PNG; pixels where
                        nothing is drawn are transparent (0, 0, 0, 0)
  --json                print a JSON report: gauge name and size, element tree, mouse
                        areas, service journal, key events sent, and the hover's result
  --help                print this help

Mouse coordinates are gauge pixels at the drawn scale.

exit codes:
  0  success
  1  bad arguments
  2  the module cannot be loaded, or has no such gauge
  3  the run failed (the module misused the host, or a file cannot be written)
)";

namespace {

// Accepts decimal text that strtoll consumes to its end: "12x" stops at the x and is refused. On
// overflow strtoll returns the nearest limit and reports it through errno alone, which is why
// errno is cleared first.
std::int64_t parse_integer(const std::string& text, const std::string& what) {
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The empty test is needed because strtoll stops at the terminator of an empty string, which
    // would otherwise pass as 0.
    if (text.empty() || *end != '\0' || errno == ERANGE) throw UsageError(what + ": not a whole number: " + text);
    return value;
}

// Has the same end and empty tests as parse_integer but no range test. Text that strtod reads as
// infinity or NaN gets through, so a caller that needs a finite value has to test for it, as
// --scale does.
double parse_number(const std::string& text, const std::string& what) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') throw UsageError(what + ": not a number: " + text);
    return value;
}

std::uint32_t parse_token_number(const std::string& text, const std::string& option) {
    const std::int64_t token = parse_integer(text, option + " N");
    // Checked while still 64 bits wide, because the cast would wrap: 4294967296 would become token
    // 0, and -1 would become 4294967295.
    if (token < 0 || token > 0xffffffffLL) throw UsageError(option + ": token number out of range: " + text);
    return static_cast<std::uint32_t>(token);
}

// "N=VALUE" into its two halves.
std::pair<std::string, std::string> split_setting(const std::string& text, const std::string& option) {
    // Splits at the first equals sign, so "332=16383" gives "332" and "16383", and a later sign
    // stays in the value. Either half may come out empty; the parsers that receive them refuse
    // that.
    const auto equals = text.find('=');
    if (equals == std::string::npos) throw UsageError(option + ": expected N=VALUE, got: " + text);
    return {text.substr(0, equals), text.substr(equals + 1)};
}

// Reads the digits by hand so that signs, spaces and a 0x prefix are refused. The exact length
// means the digits fill the 64 bits with nothing shifted out.
std::uint64_t parse_hex16(const std::string& text) {
    if (text.size() != 16) throw UsageError("--token-raw: expected exactly 16 hex digits, got: " + text);
    std::uint64_t bytes = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else throw UsageError("--token-raw: not a hex digit in: " + text);
        // The first digit ends up in the top four bits: after "3F" the value is 0x3F, and fourteen
        // zeros more make it 0x3F00000000000000.
        bytes = bytes << 4 | static_cast<std::uint64_t>(digit);
    }
    return bytes;
}

Point parse_point(const std::string& text, const std::string& option) {
    // Splits at the first comma. A second one stays in the Y text, where parse_integer refuses it.
    // Negative coordinates are allowed.
    const auto comma = text.find(',');
    if (comma == std::string::npos) throw UsageError(option + ": expected X,Y, got: " + text);
    const std::int64_t x = parse_integer(text.substr(0, comma), option + " X");
    const std::int64_t y = parse_integer(text.substr(comma + 1), option + " Y");
    constexpr std::int64_t limit = 1 << 24;  // far beyond any gauge, well inside 32 bits
    // Has to precede the casts below, which would silently drop the high bits of a larger number.
    if (x < -limit || x > limit || y < -limit || y > limit) throw UsageError(option + ": point out of range: " + text);
    return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

}  // namespace

Options parse_options(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next argument as the option's value by advancing i, so the loop does not see
        // it again. Afterwards arguments[i] is the value, as the range messages below rely on,
        // while argument still refers to the option. The value is taken whatever it starts with,
        // so "--hover -5,3" works.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw UsageError(argument + ": missing its value");
            return arguments[++i];
        };
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--gauge") {
            options.gauge_name = value();
        } else if (argument == "--token") {
            const auto [token, number] = split_setting(value(), argument);
            options.tokens.push_back({.token = parse_token_number(token, argument),
                                      .raw = false,
                                      .number = parse_number(number, argument),
                                      .bytes = 0});
        } else if (argument == "--token-raw") {
            const auto [token, hex] = split_setting(value(), argument);
            options.tokens.push_back(
                {.token = parse_token_number(token, argument), .raw = true, .number = 0.0, .bytes = parse_hex16(hex)});
        } else if (argument == "--fail") {
            const std::string& system = value();
            if (system != "electrics") throw UsageError("--fail: unknown system (only electrics): " + system);
            options.electrics_failed = true;
        } else if (argument == "--night") {
            options.night = true;
        } else if (argument == "--scale") {
            const double scale = parse_number(value(), argument);
            // Written as a negated comparison so that NaN, which compares false with everything,
            // is refused too. 16 itself passes.
            if (!(scale > 0.0) || !std::isfinite(scale) || scale > 16.0) {
                throw UsageError("--scale: expected a number above 0 and at most 16, got: " + arguments[i]);
            }
            options.scale = scale;
        } else if (argument == "--updates") {
            const std::int64_t updates = parse_integer(value(), argument);
            // Tested before the cast to int. 0 is accepted and means the gauge is never updated
            // before the mouse acts.
            if (updates < 0 || updates > 1000000) throw UsageError("--updates: expected 0 to 1000000, got: " + arguments[i]);
            options.updates = static_cast<int>(updates);
        } else if (argument == "--click") {
            // Clicks and drags share one list, which keeps their order relative to each other as
            // well as among themselves.
            options.mouse_actions.push_back({MouseStep::click, parse_point(value(), argument)});
        } else if (argument == "--drag") {
            options.mouse_actions.push_back({MouseStep::drag, parse_point(value(), argument)});
        } else if (argument == "--hover") {
            options.hover = parse_point(value(), argument);
        } else if (argument == "--png") {
            options.png_path = value();
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument.starts_with("-")) {
            // Comes after the known options and before the module path, so a misspelt option is
            // not taken for a module. A path that itself begins with a dash has to be written with
            // a directory in front.
            throw UsageError("unknown option: " + argument + " (see --help)");
        } else if (options.module_path.empty()) {
            options.module_path = argument;
        } else {
            throw UsageError("more than one module given: " + argument);
        }
    }
    // Waits until the loop has ended because --help, which lifts the need for a module, may stand
    // anywhere on the line.
    if (!options.help && options.module_path.empty()) throw UsageError("no module given (see --help)");
    return options;
}

}  // namespace gaugehost
