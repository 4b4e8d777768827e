/*
 * Turns panel text into a PanelFile: the windows with their gauges, and the problems met on the
 * way. parse_panel_file takes one PanelReader through a fixed order: read_line for each line, then
 * give_titles, then finish. Value helpers such as integer and placed_gauge throw UnreadLine;
 * read_line turns that into an error with the current line and window, and reading goes on. What a
 * key=value line means depends on the section state that the last heading left in the reader. The
 * PanelFile and PanelWindow methods at the end are look-ups on the finished model.
 */
#include "panel/panel_config.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "base/text_fields.h"
#include "base/text_format.h"
#include "panel/panel_lines.h"

namespace gaugehost {

namespace {

using panelhost::lower;
using panelhost::trimmed;

// A line that cannot be read: it is named with its reason and skipped.
struct UnreadLine {
    std::string message;
};

// The upper bound of sizes, and the bound of gauge positions in both directions: x may run from
// -8192 to 8192.
constexpr std::int32_t largest_panel_px = 8192;

// Keeps empty fields, so that callers can count them: "10,,20" gives "10", "" and "20", and an
// empty text gives one empty field.
std::vector<std::string> comma_fields(std::string_view text) {
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(trimmed(text.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

// Takes the whole text or nothing: "12px", "+5" and "" are refused, while "-5" passes the form and
// then meets the range. Both bounds are allowed values.
std::int32_t integer(const std::string& text, const std::string& what, std::int32_t lowest, std::int32_t highest) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = end == text.data() + text.size();
    // Too many digits for 32 bits still make a whole number, so result_out_of_range passes here
    // and gets the range message below: 99999999999 is told as out of range, not as badly written.
    if (text.empty() || !whole || (error != std::errc() && error != std::errc::result_out_of_range)) {
        throw UnreadLine{what + ": not a whole number: \"" + text + "\"; write it in digits"};
    }
    // On overflow from_chars leaves value at 0, which may lie within the range, so the error has
    // to be tested as well.
    if (error == std::errc::result_out_of_range || value < lowest || value > highest) {
        throw UnreadLine{what + " out of range (" + std::to_string(lowest) + " to " + std::to_string(highest) +
                         "): " + text};
    }
    return value;
}

// The number after `prefix` in a name made of the prefix and decimal digits only
// ("window07", "gauge12"), compared in lower case; none for any other name.
std::optional<int> numbered(std::string_view name, std::string_view prefix) {
    const std::string lowered = lower(name);
    if (!lowered.starts_with(prefix) || lowered.size() == prefix.size()) return std::nullopt;
    const std::string_view digits = std::string_view(lowered).substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    int number = 0;
    // Leading zeros do not count: "window07" and "window7" both give 7. Digits that overflow an
    // int give none, and callers then treat the name like any other they do not use.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc()) return std::nullopt;
    return number;
}

// A module is named relative to the folder the modules are read from, and stays inside it:
// no drive, no leading separator, no ".." part.
void check_module_name(const std::string& module) {
    if (module.empty()) throw UnreadLine{"no module before the !; write module!gauge"};
    const bool drive = module.size() >= 2 && module[1] == ':';
    const bool rooted = module.front() == '/' || module.front() == '\\';
    bool parent = false;
    // Walks the parts between separators of either kind: "a/../b" gives "a", ".." and "b" and is
    // refused, while "a..b" is one part and passes. The last part ends at size(), so start becomes
    // size() + 1 and the loop ends.
    for (std::size_t start = 0; start <= module.size();) {
        const std::size_t end = std::min(module.find_first_of("/\\", start), module.size());
        parent = parent || module.substr(start, end - start) == "..";
        start = end + 1;
    }
    if (drive || rooted || parent) {
        throw UnreadLine{"module " + module + ": name a module inside the gauges folder, without a drive, a leading " +
                         "separator or a \"..\" part"};
    }
}

// Both sides must be at least 1, so "400,0" is refused for its height. The width is read first and
// is the one told when both are wrong.
PIXPOINT design_size(const std::string& value) {
    const auto fields = comma_fields(value);
    if (fields.size() != 2) throw UnreadLine{"size_mm: expected WIDTH,HEIGHT, got: " + value};
    return {integer(fields[0], "size_mm width", 1, largest_panel_px),
            integer(fields[1], "size_mm height", 1, largest_panel_px)};
}

panelhost::Rgba colour(const std::string& value) {
    const auto fields = comma_fields(value);
    if (fields.size() != 3) throw UnreadLine{"background_color: expected R,G,B, got: " + value};
    auto channel = [&](const std::string& text) {
        return static_cast<std::uint8_t>(integer(text, "background_color", 0, 255));
    };
    return {channel(fields[0]), channel(fields[1]), channel(fields[2]), 255};
}

constexpr const char* gauge_line_form = "module!gauge, x, y[, w[, h]]";

PlacedGauge placed_gauge(int line, const std::string& key, int number, const std::string& value) {
    const GaugeFields split = split_gauge_value(value);
    const std::vector<std::string> fields(split.fields.begin(), split.fields.end());
    // split_gauge_value gives at least one field even for an empty value, so fields[0] exists. The
    // first ! divides it: "a!b!c" is module "a" and gauge "b!c".
    const std::size_t bang = fields[0].find('!');
    // An empty gauge name or a missing x or y is refused here; an empty module is left to
    // check_module_name, which has its own message.
    if (bang == std::string::npos || bang + 1 == fields[0].size() || fields.size() < 3) {
        throw UnreadLine{std::string("expected ") + gauge_line_form + ", got: " + value};
    }
    check_module_name(fields[0].substr(0, bang));
    PlacedGauge gauge{.line = line,
                      .key = key,
                      .number = number,
                      .module = fields[0].substr(0, bang),
                      .gauge = fields[0].substr(bang + 1),
                      .position = {integer(fields[1], "x", -largest_panel_px, largest_panel_px),
                                   integer(fields[2], "y", -largest_panel_px, largest_panel_px)},
                      .parameter = split.parameter ? std::optional<std::string>(*split.parameter) : std::nullopt};
    // A missing size stays unset, but an empty one is an error: "m!g, 1, 2, , 50" fails at w, so h
    // cannot be given without w.
    if (fields.size() > 3) gauge.width = integer(fields[3], "w", 1, largest_panel_px);
    if (fields.size() > 4) gauge.height = integer(fields[4], "h", 1, largest_panel_px);
    return gauge;
}

// Reads a panel.cfg line by line into the file's model and its problems.
class PanelReader {
  public:
    PanelReader(std::string file_name, std::filesystem::path folder) {
        file_.file_name = std::move(file_name);
        file_.folder = std::move(folder);
    }

    void read_line(int line, std::string_view whole) {
        line_ = line;
        try {
            // Tested before the line is split, so the text of a comment is held to this too.
            if (auto refused = panelhost::control_character_in(whole)) throw UnreadLine{std::move(*refused)};
            const PanelLine split = split_panel_line(whole);
            const std::string content(split.content);
            switch (split.kind) {
                case PanelLine::Kind::nothing: return;
                case PanelLine::Kind::section: return section(content);
                case PanelLine::Kind::unreadable:
                    throw UnreadLine{"expected KEY=VALUE, got: " + content + "; write a setting so, or start a comment with ;"};
                case PanelLine::Kind::setting:
                    if (split.key.empty()) throw UnreadLine{"a value without a key: " + content + "; name the key before the ="};
                    return setting(std::string(split.key), std::string(split.value));
            }
        } catch (const UnreadLine& unread) {
            error(unread.message);
        }
    }

    // Call it once and last, as it moves the model out of the reader. Without give_titles before
    // it, no window has a title and all stay in the file's order.
    PanelFile finish() {
        for (const PanelWindow& window : sections_) {
            if (window.title) file_.windows.push_back(window);
        }
        // Only titled windows are in the list yet, as title_number needs: its at() throws for a
        // window without a number. The numbers are distinct, so the sort need not be stable.
        std::sort(file_.windows.begin(), file_.windows.end(),
                  [&](const PanelWindow& a, const PanelWindow& b) { return title_number(a) < title_number(b); });
        for (const PanelWindow& window : sections_) {
            if (!window.title) file_.windows.push_back(window);
        }
        // The problems of give_titles were added after those of all lines; sorting puts them back
        // at their titles' lines.
        sort_by_line(file_.problems);
        return std::move(file_);
    }

    // Gives each title of [Window Titles] to its section, numbered from Window00 up to the
    // first gap; tells what it cannot give.
    void give_titles() {
        // Runs after the last line, so [Window Titles] may stand before or after the sections it
        // names. The last section may have left its name here; a title's problem belongs to no
        // window section.
        problem_window_.reset();
        std::optional<int> gap;
        // With titles 0, 1 and 3 the gap is 2, so Window03 is refused below; without titles it is
        // 0. An empty title is in titles_ too and so does not break the numbering.
        for (int number = 0; !gap; ++number) {
            if (!titles_.contains(number)) gap = number;
        }
        for (const auto& [number, title] : titles_) {
            line_ = title.line;
            if (title.text.empty()) {
                warning(title.key + "=: an empty title, not read; give the window a title or remove the line");
                continue;
            }
            if (number > *gap) {
                warning(title.key + "=" + title.text + ": not a title, since the numbering breaks before it at Window" +
                        two_digits(*gap) + "; number the titles from Window00 without a gap");
                continue;
            }
            const std::string key = lower(title.key);
            // Compares names, not numbers: a title for Window1 does not find [Window01].
            const auto section = std::find_if(sections_.begin(), sections_.end(),
                                              [&](const PanelWindow& window) { return lower(window.section) == key; });
            if (section == sections_.end()) {
                warning(title.key + "=" + title.text + ": no [" + title.key + "] section; add the window's section " +
                        "or remove the title");
                continue;
            }
            section->title = title.text;
            title_numbers_[section->section] = number;
        }
    }

  private:
    // `unused` is a section of another name, `unread` one whose heading was refused, being
    // unclosed or given twice. Settings in both are dropped without a word, since the heading has
    // been dealt with; a line that is no KEY=VALUE is still an error there.
    enum class In { nothing, titles, window, unused, unread };
    struct Title {
        std::string key;  // as written: "Window01"
        std::string text;
        int line;
    };

    int title_number(const PanelWindow& window) const { return title_numbers_.at(window.section); }

    void problem(PanelProblem::Severity severity, std::string message) {
        // Line and window come from the reader's state, so both must be set before a problem is
        // told.
        file_.problems.push_back({.severity = severity,
                                  .line = line_,
                                  .message = std::move(message),
                                  .window = problem_window_});
    }
    void error(std::string message) { problem(PanelProblem::Severity::error, std::move(message)); }
    void warning(std::string message) { problem(PanelProblem::Severity::warning, std::move(message)); }

    void section(const std::string& content) {
        // The old section is left before the heading is checked: if it is refused, in_ stays
        // unread and its lines are skipped instead of landing in the section before.
        in_ = In::unread;
        window_ = nullptr;
        problem_window_.reset();
        keys_.clear();
        last_gauge_.reset();
        gauge_lines_.clear();
        if (content.back() != ']') {
            throw UnreadLine{"a section name without its closing ]: " + content + "; close it (its lines are not read)"};
        }
        const std::string name = trimmed(std::string_view(content).substr(1, content.size() - 2));
        const bool window = numbered(name, "window").has_value();
        const bool titles = lower(name) == "window titles";
        if (!window && !titles) {
            in_ = In::unused;
            // Told once for each name, whatever its case; later sections of that name are skipped
            // silently.
            if (unused_sections_.insert(lower(name)).second) warning("[" + name + "]: section not used by this host");
            return;
        }
        const auto [seen, first] = sections_seen_.try_emplace(lower(name), line_);
        // Set before the check for a second section, so that its error, and those of the lines
        // under it, are listed with that window.
        if (window) problem_window_ = name;
        if (!first) {
            throw UnreadLine{"a second [" + name + "] section (the first is at line " + std::to_string(seen->second) +
                             "); merge the two (its lines are not read)"};
        }
        if (titles) {
            in_ = In::titles;
            return;
        }
        in_ = In::window;
        sections_.push_back({.section = name, .line = line_});
        // Taken after push_back, which may move the elements. It holds until the next heading,
        // where it is reset before the list can grow again.
        window_ = &sections_.back();
    }

    // The key's first line in its section; a later one is told and not read.
    bool first_of(const std::string& key) {
        // A key counts as given even if its value is then refused: after position=9, an error, a
        // later position=3 is not read either and position stays unset.
        const auto [seen, first] = keys_.try_emplace(lower(key), line_);
        if (!first) {
            warning(key + ": given again (first at line " + std::to_string(seen->second) +
                    "), this one not read; remove one of them");
        }
        return first;
    }

    void setting(const std::string& key, const std::string& value) {
        switch (in_) {
            case In::nothing: return warning(key + ": outside any section, not used by this host");
            case In::unused:
            case In::unread: return;
            case In::titles: return title(key, value);
            case In::window: return window_setting(key, value);
        }
    }

    void title(const std::string& key, const std::string& value) {
        const std::optional<int> number = numbered(key, "window");
        if (!number) return warning(key + ": not used by this host; [Window Titles] holds Window00=TITLE lines");
        if (!first_of(key)) return;
        // Only kept for now: its section may still be to come, so give_titles matches them at the
        // end.
        titles_[*number] = {.key = key, .text = value, .line = line_};
    }

    void window_setting(const std::string& key, const std::string& value) {
        PanelWindow& window = *window_;
        const std::string lowered = lower(key);
        // Comes before first_of, because a gauge line with a repeated number is still drawn;
        // gauge() has its own warning for it.
        if (const std::optional<int> number = numbered(key, "gauge")) return gauge(window, key, *number, value);
        if (!first_of(key)) return;
        // Noted before the value is read, so line_of finds the line even when its value is
        // refused. A key that is not used is taken out again below.
        window.key_lines[lowered] = line_;
        if (lowered == "file" || lowered == "file_1024") {
            if (value.empty()) throw UnreadLine{key + ": no bitmap named; name the background's .bmp or remove the line"};
            (lowered == "file" ? window.file : window.file_1024) = value;
        } else if (lowered == "size_mm") {
            window.size_mm = design_size(value);
        } else if (lowered == "background_color") {
            window.background_color = colour(value);
        } else if (lowered == "position") {
            window.position = integer(value, "position", 0, 8);
        } else if (lowered == "visible") {
            window.visible = integer(value, "visible", 0, 1) == 1;
        } else if (lowered == "ident") {
            if (value.empty()) throw UnreadLine{"ident: empty; give the window a number or a name, or remove the line"};
            window.ident = value;
        } else if (lowered == "window_size") {
            // Kept without a check of its form, even when empty.
            window.window_size = value;
        } else if (lowered == "window_pos") {
            window.window_pos = value;
        } else {
            window.key_lines.erase(lowered);
            warning(key + ": not used by this host");
        }
    }

    void gauge(PanelWindow& window, const std::string& key, int number, const std::string& value) {
        // Throws before any state changes, so an unreadable gauge line neither takes its number
        // nor counts in the order.
        window.gauges.push_back(placed_gauge(line_, key, number, value));
        const PlacedGauge& placed = window.gauges.back();
        if (placed.parameter) {
            warning(key + ": the field after h, \"" + *placed.parameter + "\", is not used by this host");
        }
        // After gauge01 and gauge03, gauge02 is told as out of order, since 2 is below 3; a second
        // gauge03 gets only the warning that its number is taken. The gauge stays in the window
        // either way.
        if (const auto same = gauge_lines_.find(number); same != gauge_lines_.end()) {
            warning(key + ": its number is taken already (line " + std::to_string(same->second) +
                    "); both are drawn in line order; renumber one");
        } else if (last_gauge_ && number < *last_gauge_) {
            warning(key + ": numbered below the gauge line before it; gauges are drawn in line order, " +
                    "whatever their numbers; renumber them in order");
        }
        // try_emplace keeps the first line of a number, while last_gauge_ follows each gauge read:
        // after 5 and 3, a 4 is in order again.
        gauge_lines_.try_emplace(number, line_);
        last_gauge_ = number;
    }

    PanelFile file_;
    int line_ = 0;
    In in_ = In::nothing;
    std::vector<PanelWindow> sections_;  // every window section, in the file's order
    PanelWindow* window_ = nullptr;      // the window section being read; null outside one
    // The window section whose lines are being read, as written, read into the model or not.
    std::optional<std::string> problem_window_;
    std::map<std::string, int> sections_seen_;  // each section read, in lower case, to its line
    std::set<std::string> unused_sections_;     // in lower case
    std::map<std::string, int> keys_;           // of the section being read, in lower case, to their lines
    std::optional<int> last_gauge_;
    std::map<int, int> gauge_lines_;  // of the window being read: each gauge number to its first line
    std::map<int, Title> titles_;
    std::map<std::string, int> title_numbers_;  // each titled section to its title's number
};

// An ident alone gives "Window02 (ident 100)"; a window with neither title nor ident gives its
// bare section name.
std::string listed_window(const PanelWindow& window) {
    std::string about;
    if (window.title) about = *window.title;
    if (window.ident) about += (about.empty() ? "ident " : ", ident ") + *window.ident;
    return about.empty() ? window.section : window.section + " (" + about + ")";
}

}  // namespace

std::string PanelProblem::told(const std::string& file_name) const {
    std::string told = severity == Severity::warning ? "warning: " + file_name : file_name;
    if (line > 0) told.append(":").append(std::to_string(line));
    return told.append(": ").append(message);
}

bool is_error(const PanelProblem& problem) { return problem.severity == PanelProblem::Severity::error; }

void sort_by_line(std::vector<PanelProblem>& problems) {
    std::stable_sort(problems.begin(), problems.end(),
                     [](const PanelProblem& a, const PanelProblem& b) { return a.line < b.line; });
}

PanelProblem no_window_problem() {
    return {.severity = PanelProblem::Severity::error,
            .line = 0,
            .message = "no window section ([Window00] and on); add one",
            .window = std::nullopt};
}

std::string PanelFile::no_window_named(std::string_view name) const {
    return file_name + ": no window named " + std::string(name) + "; its windows: " + listed();
}

std::optional<std::string> PanelWindow::background_file() const { return file ? file : file_1024; }

// Gives "file_1024" also where no background is set; line_of then falls back to the section's line
// if that key was not given.
std::string PanelWindow::background_key() const { return file ? "file" : "file_1024"; }

int PanelWindow::line_of(std::string_view key) const {
    const auto found = key_lines.find(key);
    return found == key_lines.end() ? line : found->second;
}

// Goes through all section names, then all titles, then all idents, so a window titled "Window01"
// does not hide the section of that name. Within a pass the first in the list wins. The pointer
// leads into `windows` and holds only while that list is unchanged.
const PanelWindow* PanelFile::find(std::string_view name) const {
    const std::string wanted = lower(name);
    for (const PanelWindow& window : windows) {
        if (lower(window.section) == wanted) return &window;
    }
    for (auto field : {&PanelWindow::title, &PanelWindow::ident}) {
        for (const PanelWindow& window : windows) {
            if ((window.*field) && lower(*(window.*field)) == wanted) return &window;
        }
    }
    return nullptr;
}

const PanelWindow* PanelFile::asked(const std::optional<std::string>& name) const {
    if (name) return find(*name);
    // Titled windows lead the list, so this is the one with the lowest title number, wherever its
    // section stands in the file.
    return windows.empty() ? nullptr : &windows.front();
}

std::string PanelFile::listed() const {
    std::string list;
    for (const PanelWindow& window : windows) list += (list.empty() ? "" : ", ") + listed_window(window);
    return list.empty() ? "none" : list;
}

std::vector<PanelProblem> PanelFile::problems_of(const PanelWindow& window) const {
    std::vector<PanelProblem> found;
    for (const PanelProblem& problem : problems) {
        // Problems without a window belong to the file and are given for each window asked about.
        if (!problem.window || lower(*problem.window) == lower(window.section)) found.push_back(problem);
    }
    return found;
}

PanelFile parse_panel_file(std::string_view text, const std::string& file_name, const std::filesystem::path& folder) {
    PanelReader reader(file_name, folder);
    const std::vector<TextLine> lines = text_lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        reader.read_line(static_cast<int>(i) + 1, text.substr(lines[i].begin, lines[i].end - lines[i].begin));
    }
    reader.give_titles();
    return reader.finish();
}

PlacedGauge read_gauge_value(std::string_view value) {
    try {
        return placed_gauge(0, "", 0, std::string(value));
    } catch (const UnreadLine& unread) {
        // UnreadLine is known only inside this source and is no std::exception, so it is turned
        // into the type that callers can catch.
        throw PanelError(unread.message);
    }
}

}  // namespace gaugehost
