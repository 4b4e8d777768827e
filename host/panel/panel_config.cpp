#include "panel/panel_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "base/text_fields.h"
#include "base/text_format.h"

namespace gaugehost {

namespace {

std::vector<std::string> comma_fields(std::string_view text) {
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(panelhost::trimmed(text.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

class LineReader {
public:
    LineReader(std::string file_name, int line) : where_(std::move(file_name) + ":" + std::to_string(line) + ": ") {}

    [[noreturn]] void fail(const std::string& message) const { throw PanelError(where_ + message); }

    std::int32_t integer(const std::string& text, const char* what, std::int32_t lowest, std::int32_t highest) const {
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            fail(std::string(what) + ": not a whole number: \"" + text + "\"");
        }
        if (value < lowest || value > highest) {
            fail(std::string(what) + " out of range (" + std::to_string(lowest) + " to " + std::to_string(highest) +
                 "): " + text);
        }
        return value;
    }

private:
    std::string where_;
};

constexpr std::int32_t largest_panel_px = 8192;

// A module is named relative to the folder the modules are read from, and stays inside it:
// no drive, no leading separator, no ".." part.
void check_module_name(const LineReader& reader, const std::string& module) {
    const bool drive = module.size() >= 2 && module[1] == ':';
    const bool rooted = module.front() == '/' || module.front() == '\\';
    bool parent = false;
    for (std::size_t start = 0; start <= module.size();) {
        const std::size_t end = std::min(module.find_first_of("/\\", start), module.size());
        parent = parent || module.substr(start, end - start) == "..";
        start = end + 1;
    }
    if (drive || rooted || parent) {
        reader.fail("module " + module + ": name a module inside the gauges folder, without a drive, a leading " +
                    "separator or a \"..\" part");
    }
}

PIXPOINT panel_size(const LineReader& reader, const std::string& value) {
    const auto fields = comma_fields(value);
    if (fields.size() != 2) reader.fail("size_mm: expected WIDTH,HEIGHT, got: " + value);
    return {reader.integer(fields[0], "size_mm width", 1, largest_panel_px),
            reader.integer(fields[1], "size_mm height", 1, largest_panel_px)};
}

panelhost::Rgba colour(const LineReader& reader, const std::string& value) {
    const auto fields = comma_fields(value);
    if (fields.size() != 3) reader.fail("background_color: expected R,G,B, got: " + value);
    auto channel = [&](const std::string& text) { return static_cast<std::uint8_t>(reader.integer(text, "background_color", 0, 255)); };
    return {channel(fields[0]), channel(fields[1]), channel(fields[2]), 255};
}

PlacedGauge placed_gauge(const LineReader& reader, int line, const std::string& value) {
    const auto fields = comma_fields(value);
    const std::size_t bang = fields[0].find('!');
    if (bang == std::string::npos || bang == 0 || bang + 1 == fields[0].size()) {
        reader.fail("expected module!gauge, x, y[, w, h], got: " + value);
    }
    if (fields.size() != 3 && fields.size() != 5) reader.fail("expected module!gauge, x, y[, w, h], got: " + value);
    check_module_name(reader, fields[0].substr(0, bang));
    PlacedGauge gauge{.line = line,
                      .module = fields[0].substr(0, bang),
                      .gauge = fields[0].substr(bang + 1),
                      .position = {reader.integer(fields[1], "x", -largest_panel_px, largest_panel_px),
                                   reader.integer(fields[2], "y", -largest_panel_px, largest_panel_px)}};
    if (fields.size() == 5) {
        gauge.width_px = reader.integer(fields[3], "w", 1, largest_panel_px);
        gauge.height_px = reader.integer(fields[4], "h", 1, largest_panel_px);
    }
    return gauge;
}

// The line without the CR of a CRLF file.
std::string_view without_line_end(std::string_view text) {
    if (text.ends_with('\r')) text.remove_suffix(1);
    return text;
}

// Control characters have no place in a panel.cfg; a NUL would cut a name short where the
// system reads it. A tab counts as a space.
void check_characters(const LineReader& reader, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7f) {
            reader.fail("column " + std::to_string(i + 1) + ": control character " + panelhost::hex(c));
        }
    }
}

constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

}  // namespace

PanelWindow parse_panel_window(std::string_view text, const std::string& file_name, std::string_view window) {
    const std::string wanted = panelhost::lower(window);
    PanelWindow panel{};
    bool found = false, in_window = false, sized = false;
    if (text.starts_with(utf8_byte_order_mark)) text.remove_prefix(utf8_byte_order_mark.size());
    for (int line = 1; !text.empty(); ++line) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view whole = without_line_end(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        const LineReader reader(file_name, line);
        check_characters(reader, whole);
        // A "//" starts a comment, on a line of its own or after a value.
        const std::string content = panelhost::trimmed(whole.substr(0, whole.find("//")));
        if (content.empty() || content.starts_with(";")) continue;
        if (content.front() == '[') {
            if (content.back() != ']') reader.fail("a section name without its closing ]: " + content);
            in_window = panelhost::lower(panelhost::trimmed(std::string_view(content).substr(1, content.size() - 2))) == wanted;
            if (in_window && found) reader.fail("a second [" + std::string(window) + "] section");
            found = found || in_window;
            continue;
        }
        const std::size_t equals = content.find('=');
        if (equals == std::string::npos) reader.fail("expected KEY=VALUE, got: " + content);
        if (!in_window) continue;
        const std::string key = panelhost::lower(panelhost::trimmed(std::string_view(content).substr(0, equals)));
        const std::string value = panelhost::trimmed(std::string_view(content).substr(equals + 1));
        if (key == "size_mm") {
            panel.size = panel_size(reader, value);
            sized = true;
        } else if (key == "background_color") {
            panel.background = colour(reader, value);
        } else if (key.starts_with("gauge") && key.size() > 5 &&
                   std::all_of(key.begin() + 5, key.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
            panel.gauges.push_back(placed_gauge(reader, line, value));
        }
    }
    if (!found) throw PanelError(file_name + ": no [" + std::string(window) + "] section");
    if (!sized) throw PanelError(file_name + ": [" + std::string(window) + "] has no size_mm line");
    return panel;
}

PanelWindow read_panel_window(const std::filesystem::path& path, std::string_view window) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw PanelError(path.string() + ": cannot open");
    std::ostringstream text;
    text << file.rdbuf();
    return parse_panel_window(text.str(), path.filename().string(), window);
}

}  // namespace gaugehost
