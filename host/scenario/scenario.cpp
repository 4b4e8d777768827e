/*
 * Turns a scenario text into steps sorted by time. Each line is cut into words, wrapped in a
 * `LineReader` that knows its place in the file, and passed to the function for its verb, which
 * checks the words and builds the action. The first bad line ends the parse with a `ScenarioError`
 * naming file and line, so a caller gets either the whole scenario or none of it. The words are
 * views into the text, which must live until parsing ends.
 */
#include "scenario/scenario.h"
#include "base/utf8_path.h"

#include <algorithm>
#include <cmath>

#include "base/input_file.h"

namespace panelhost {

namespace {

// A carriage return counts as space, so lines ending in CR LF give the same words as those ending
// in LF. Runs of spaces give no empty words, and a blank line gives an empty list.
std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    for (std::size_t at = 0; at < text.size();) {
        while (at < text.size() && space(text[at])) ++at;
        std::size_t end = at;
        while (end < text.size() && !space(text[end])) ++end;
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// Word 0 is the time, word 1 the verb, and arguments start at 2. Each check either returns a
// usable value or throws through `fail`, so callers need no error path of their own.
class LineReader {
  public:
    LineReader(const std::string& file_name, int line, std::vector<std::string_view> words)
        : where_(file_name + ":" + std::to_string(line) + ": "), words_(std::move(words)) {}

    [[noreturn]] void fail(const std::string& message) const { throw ScenarioError(where_ + message); }

    std::size_t size() const { return words_.size(); }
    std::string_view word(std::size_t i, const char* usage) const {
        if (i >= words_.size()) fail(std::string("expected ") + usage);
        return words_[i];
    }
    // The count covers the whole line, time and verb included: `2.5 drag 10,20 -> 30,40 over 1.5`
    // has 7 words.
    void expect_end(std::size_t count, const char* usage) const {
        if (words_.size() != count) fail(std::string("expected ") + usage);
    }

    // A time or a duration in seconds: finite and not negative.
    double seconds(std::string_view text, const char* what) const {
        const auto value = number_field(text);
        if (!value || !std::isfinite(*value) || *value < 0.0) {
            fail(std::string(what) + ": expected seconds, at least 0, got: " + std::string(text));
        }
        return *value;
    }
    double knots(std::string_view text) const {
        const auto value = number_field(text);
        if (!value || !std::isfinite(*value)) fail("airspeed: expected knots, got: " + std::string(text));
        return *value;
    }
    FieldPoint point(std::string_view text, const char* what) const {
        const auto value = point_field(text);
        if (!value) fail(std::string(what) + ": expected X,Y, got: " + std::string(text));
        return *value;
    }

  private:
    std::string where_;
    std::vector<std::string_view> words_;
};

constexpr const char* drag_usage = "drag X,Y -> X,Y over SECONDS";
constexpr const char* token_usage = "token N VALUE, or token N raw HEX16";

ScenarioAction drag(const LineReader& line) {
    line.expect_end(7, drag_usage);
    if (line.word(3, drag_usage) != "->" || line.word(5, drag_usage) != "over") line.fail(std::string("expected ") + drag_usage);
    const double seconds = line.seconds(line.word(6, drag_usage), "drag");
    // `seconds()` accepts 0, which suits a time but not the length of a drag.
    if (seconds == 0.0) line.fail("drag: a held drag lasts more than 0 seconds");
    return ScenarioDrag{.from = line.point(line.word(2, drag_usage), "drag"),
                        .to = line.point(line.word(4, drag_usage), "drag"),
                        .seconds = seconds};
}

ScenarioAction airspeed(const LineReader& line) {
    const char* usage = "airspeed KNOTS, or airspeed SECONDS:KNOTS...";
    // Called only for its check that a first point exists. The profile is therefore never empty,
    // which `scenario_end_seconds` relies on when it reads the last point.
    line.word(2, usage);
    ScenarioAirspeed profile;
    for (std::size_t i = 2; i < line.size(); ++i) {
        const std::string_view point = line.word(i, usage);
        const auto colon = point.find(':');
        if (colon == std::string_view::npos) {
            // A speed without a time is allowed only as the sole argument: `5 airspeed 120` holds
            // 3 words and gives one point at 0 seconds, while `5 airspeed 0:100 120` is refused.
            if (line.size() != 3) line.fail(std::string("expected ") + usage);
            profile.profile.push_back({0.0, line.knots(point)});
            continue;
        }
        const double at = line.seconds(point.substr(0, colon), "airspeed");
        // Equal times pass, so a profile can jump from one speed to another at one moment. Only a
        // step back is refused.
        if (!profile.profile.empty() && at < profile.profile.back().seconds) {
            line.fail("airspeed: the profile's times go back at " + std::string(point));
        }
        profile.profile.push_back({at, line.knots(point.substr(colon + 1))});
    }
    return profile;
}

ScenarioAction token(const LineReader& line) {
    const auto number = integer_field(line.word(2, token_usage));
    // The range is checked before the cast below, which would otherwise wrap a larger number round
    // to another token.
    if (!number || *number < 0 || *number > 0xffffffffLL) line.fail("token: not a token number: " + std::string(line.word(2, token_usage)));
    ScenarioToken token{.token = static_cast<std::uint32_t>(*number), .raw = false, .number = 0.0, .bytes = 0};
    if (line.word(3, token_usage) == "raw") {
        line.expect_end(5, token_usage);
        const auto bytes = hex16_field(line.word(4, token_usage));
        if (!bytes) line.fail("token: expected exactly 16 hex digits, got: " + std::string(line.word(4, token_usage)));
        token.raw = true;
        token.bytes = *bytes;
        return token;
    }
    line.expect_end(4, token_usage);
    const auto value = number_field(line.word(3, token_usage));
    if (!value) line.fail("token: not a number: " + std::string(line.word(3, token_usage)));
    token.number = *value;
    return token;
}

ScenarioAction failure(const LineReader& line, bool failed) {
    line.expect_end(3, failed ? "fail electrics" : "repair electrics");
    if (line.word(2, "electrics") != "electrics") line.fail("unknown system (only electrics): " + std::string(line.word(2, "")));
    return ScenarioFailure{.failed = failed};
}

// Needs no return at the end, because `fail` does not return.
ScenarioAction action(const LineReader& line) {
    const std::string_view verb = line.word(1, "an action after the time");
    if (verb == "click") {
        line.expect_end(3, "click X,Y");
        return ScenarioClick{.at = line.point(line.word(2, "click X,Y"), "click")};
    }
    if (verb == "drag") return drag(line);
    if (verb == "airspeed") return airspeed(line);
    if (verb == "token") return token(line);
    if (verb == "fail" || verb == "repair") return failure(line, verb == "fail");
    line.fail("unknown action (click, drag, airspeed, token, fail, repair): " + std::string(verb));
}

}  // namespace

std::vector<ScenarioStep> parse_scenario(std::string_view text, const std::string& file_name) {
    std::vector<ScenarioStep> steps;
    int number = 0;
    // The count goes up in the loop header, so blank and comment lines skipped by `continue` still
    // count. The last line needs no line break: `end` becomes the text's size then, and `at` moves
    // past it, which ends the loop.
    for (std::size_t at = 0; at <= text.size(); ++number) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view content = text.substr(at, end - at);
        at = end + 1;
        // Words stop at the first `#`; without one, `find` gives `npos` and the whole line is
        // used.
        const std::vector<std::string_view> words = words_of(content.substr(0, content.find('#')));
        if (words.empty()) continue;
        const LineReader line(file_name, number + 1, words);
        for (char c : content) {
            // Runs over `content`, so text after a `#` is checked as well on a line that has
            // words. The cast keeps bytes from 0x80 up, as in UTF-8 text, from comparing as
            // negative where `char` is signed.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r') line.fail("a control character in the line");
        }
        steps.push_back({.at_seconds = line.seconds(words[0], "time"), .line = number + 1, .action = action(line)});
    }
    // Lines may stand in any order of time. The sort is stable, so steps given for the same moment
    // keep their order in the file.
    std::stable_sort(steps.begin(), steps.end(), [](const ScenarioStep& a, const ScenarioStep& b) { return a.at_seconds < b.at_seconds; });
    return steps;
}

std::vector<ScenarioStep> read_scenario(const std::filesystem::path& path) {
    return parse_scenario(read_input_file(path), panelhost::utf8_text(path.filename()));
}

// An action's length counts from its step's time: a profile `0:100 10:150` at 5 seconds ends at
// 15, and a drag of 1.5 seconds at 12 ends at 13.5, so the scenario ends at 15. Without steps the
// result is 0.
double scenario_end_seconds(const std::vector<ScenarioStep>& steps) {
    const auto lasts = [](const ScenarioAction& action) {
        if (const auto* drag = std::get_if<ScenarioDrag>(&action)) return drag->seconds;
        if (const auto* airspeed = std::get_if<ScenarioAirspeed>(&action)) return airspeed->profile.back().seconds;
        return 0.0;
    };
    double end = 0.0;
    for (const ScenarioStep& step : steps) end = std::max(end, step.at_seconds + lasts(step.action));
    return end;
}

}  // namespace panelhost
