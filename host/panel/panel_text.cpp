#include "panel/panel_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "base/text_fields.h"
#include "panel/panel_lines.h"

namespace gaugehost {

namespace {

using panelhost::lower;

// Between the fields of a line written without one style, and of a new line after none.
constexpr std::string_view default_separator = ", ";
// The line end of a file that has none yet: the simulator's own.
constexpr std::string_view default_line_end = "\r\n";

PanelFile model_of(const std::string& text) { return parse_panel_file(text, "panel.cfg", "."); }

std::string_view line_text(std::string_view text, const TextLine& line) {
    return text.substr(line.begin, line.end - line.begin);
}

// The file's line end: its first line's, or the default where no line has one.
std::string_view line_end_of(std::string_view text, const std::vector<TextLine>& lines) {
    for (const TextLine& line : lines) {
        if (line.next > line.end) return text.substr(line.end, line.next - line.end);
    }
    return default_line_end;
}

const PanelWindow& window_of(const PanelFile& file, std::string_view section) {
    const std::string wanted = lower(section);
    for (const PanelWindow& window : file.windows) {
        if (lower(window.section) == wanted) return window;
    }
    throw PanelError("no window section [" + std::string(section) + "]; the file's windows: " + file.listed());
}

const PlacedGauge& gauge_of(const PanelWindow& window, std::string_view key) {
    const std::string wanted = lower(key);
    const PlacedGauge* found = nullptr;
    std::string keys;
    for (const PlacedGauge& gauge : window.gauges) {
        keys += (keys.empty() ? "" : ", ") + gauge.key;
        if (lower(gauge.key) != wanted) continue;
        if (found) {
            throw PanelError(std::string(key) + ": on two lines of [" + window.section + "] (" +
                             std::to_string(found->line) + " and " + std::to_string(gauge.line) +
                             "); renumber one to edit it");
        }
        found = &gauge;
    }
    if (!found) {
        throw PanelError("no " + std::string(key) + " in [" + window.section + "]; its gauge lines: " +
                         (keys.empty() ? "none" : keys));
    }
    return *found;
}

// A gauge line's parts as written: its five fields and its trailing field, where it has one.
std::vector<std::string_view> written_parts(std::string_view line) {
    const GaugeFields split = split_gauge_value(split_panel_line(line).value);
    std::vector<std::string_view> parts = split.fields;
    if (split.parameter) parts.push_back(*split.parameter);
    return parts;
}
constexpr std::size_t parameter_part = 5;

// What is written between two parts of one line: the comma and the white space around it.
std::string_view between(std::string_view first, std::string_view second) {
    const char* end = first.data() + first.size();
    return {end, static_cast<std::size_t>(second.data() - end)};
}

// The one separator written between all the parts of a line, where it writes one.
std::optional<std::string_view> one_style(const std::vector<std::string_view>& parts) {
    if (parts.size() < 2) return std::nullopt;
    const std::string_view first = between(parts[0], parts[1]);
    for (std::size_t i = 2; i < parts.size(); ++i) {
        if (between(parts[i - 1], parts[i]) != first) return std::nullopt;
    }
    return first;
}

std::optional<std::int64_t> whole_number(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Whether a part as written says what `part` says: the same text, or for a number, the same
// value in other digits ("05" for "5").
bool says_the_same(std::size_t index, std::string_view written, std::string_view part) {
    if (written == part) return true;
    if (index == 0 || index == parameter_part) return false;
    const std::optional<std::int64_t> number = whole_number(written);
    return number && number == whole_number(part);
}

// The value of gauge line `key` for `gauge`. Of `written`, the parts of the line as written
// (none for a new line), each separator is kept, each part that says the same, and the
// trailing field where the gauge gives none; a part the line gains follows `separator`.
std::string gauge_value(const std::string& key, const PlacedGauge& gauge, const std::vector<std::string_view>& written,
                        std::string_view separator) {
    if (gauge.height && !gauge.width) throw PanelError(key + ": a height without a width; give w before h");
    std::vector<std::string> parts = {gauge.module + "!" + gauge.gauge, std::to_string(gauge.position.x),
                                      std::to_string(gauge.position.y)};
    if (gauge.width) parts.push_back(std::to_string(*gauge.width));
    if (gauge.height) parts.push_back(std::to_string(*gauge.height));
    std::optional<std::string> parameter = gauge.parameter;
    if (!parameter && written.size() > parameter_part) parameter = std::string(written[parameter_part]);
    if (parameter) {
        if (parts.size() != parameter_part) {
            throw PanelError(key + ": its field after h, \"" + *parameter + "\", needs w and h before it; give both");
        }
        parts.push_back(*parameter);
    }
    std::string value;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool kept = i < written.size();
        if (i > 0) value += kept ? between(written[i - 1], written[i]) : separator;
        value += kept && says_the_same(i, written[i], parts[i]) ? std::string(written[i]) : parts[i];
    }
    return value;
}

bool reads_as(const PlacedGauge& read, const PlacedGauge& given) {
    return read.module == given.module && read.gauge == given.gauge && read.position.x == given.position.x &&
           read.position.y == given.position.y && read.width == given.width && read.height == given.height &&
           (!given.parameter || read.parameter == given.parameter);
}

// `text` once the gauge line `line` of window `section` has been written for `gauge`, where
// that line reads back as the gauge; throws PanelError with why it does not.
std::string checked(std::string text, const std::string& section, int line, const PlacedGauge& gauge,
                    const std::string& key) {
    const PanelFile file = model_of(text);
    for (const PanelProblem& problem : file.problems) {
        if (problem.line == line && is_error(problem)) {
            throw PanelError(key + ": cannot be written so: " + problem.message);
        }
    }
    const std::vector<PlacedGauge>& gauges = window_of(file, section).gauges;
    const auto read = std::find_if(gauges.begin(), gauges.end(), [&](const PlacedGauge& g) { return g.line == line; });
    if (read == gauges.end() || !reads_as(*read, gauge)) {
        throw PanelError(key + ": " + gauge.module + "!" + gauge.gauge + " would not read back as given; a name " +
                         "cannot start or end with white space, or hold a comma, \"//\" or a line end");
    }
    return text;
}

// The section's last key line, or the section's own line where it has none.
int last_key_line(std::string_view text, const std::vector<TextLine>& lines, int section_line) {
    int last = section_line;
    for (int number = section_line + 1; number <= static_cast<int>(lines.size()); ++number) {
        const PanelLine::Kind kind = split_panel_line(line_text(text, lines[number - 1])).kind;
        if (kind == PanelLine::Kind::section) break;
        if (kind == PanelLine::Kind::setting) last = number;
    }
    return last;
}

}  // namespace

PanelText::PanelText(std::string text) : text_(std::move(text)) {}

void PanelText::set(std::string_view section, const PlacedGauge& gauge) {
    const PanelFile file = model_of(text_);
    const PanelWindow& window = window_of(file, section);
    const PlacedGauge& written = gauge_of(window, gauge.key);
    const TextLine place = text_lines(text_)[written.line - 1];
    const std::string_view line = line_text(text_, place);
    const std::vector<std::string_view> parts = written_parts(line);
    const std::size_t value_begin = parts.front().data() - line.data();
    const std::size_t value_end = parts.back().data() + parts.back().size() - line.data();
    std::string edited = text_;
    edited.replace(place.begin + value_begin, value_end - value_begin,
                   gauge_value(written.key, gauge, parts, one_style(parts).value_or(default_separator)));
    text_ = checked(std::move(edited), window.section, written.line, gauge, written.key);
}

std::string PanelText::add(std::string_view section, const PlacedGauge& gauge) {
    const PanelFile file = model_of(text_);
    const PanelWindow& window = window_of(file, section);
    const std::vector<TextLine> lines = text_lines(text_);
    int highest = -1;
    for (const PlacedGauge& placed : window.gauges) highest = std::max(highest, placed.number);
    if (highest == std::numeric_limits<int>::max()) {
        throw PanelError("[" + window.section + "] has a gauge line numbered " + std::to_string(highest) +
                         ", the highest number there is; renumber its gauge lines to add one");
    }
    const std::string key = "gauge" + two_digits(highest + 1);
    const int after = window.gauges.empty() ? last_key_line(text_, lines, window.line) : window.gauges.back().line;
    const TextLine& before = lines[after - 1];
    std::string_view separator = default_separator;
    if (!window.gauges.empty()) separator = one_style(written_parts(line_text(text_, before))).value_or(separator);
    const std::string new_line = key + "=" + gauge_value(key, gauge, {}, separator);
    const std::string line_end(line_end_of(text_, lines));
    std::string edited = text_;
    if (before.next > before.end) {
        edited.insert(before.next, new_line + line_end);
    } else {
        edited.insert(before.end, line_end + new_line);  // after a last line without a line end, likewise
    }
    text_ = checked(std::move(edited), window.section, after + 1, gauge, key);
    return key;
}

void PanelText::remove(std::string_view section, std::string_view key) {
    const PanelFile file = model_of(text_);
    const PlacedGauge& gauge = gauge_of(window_of(file, section), key);
    const std::vector<TextLine> lines = text_lines(text_);
    const TextLine& line = lines[gauge.line - 1];
    // A gauge line follows its section's line, so a last line without a line end has one before it.
    const std::size_t begin = line.next > line.end ? line.begin : lines[gauge.line - 2].end;
    text_.erase(begin, line.next - begin);
}

}  // namespace gaugehost
