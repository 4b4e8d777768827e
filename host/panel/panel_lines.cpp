/*
 * Cuts panel text into lines, and lines and gauge values into their fields, without copying: the
 * results are offsets or views into the text passed in, which must outlive the views. Nothing is
 * refused here; a line that fits no form comes back as Kind::unreadable for the caller to tell.
 */
#include "panel/panel_lines.h"

#include <algorithm>

#include "base/text_fields.h"

namespace gaugehost {

namespace {

constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

}  // namespace

// "a\r\nb" gives begin 0, end 1, next 3, then 3, 4, 4. Offsets count from the start of `text`, a
// byte-order mark included; a final newline opens no further line.
std::vector<TextLine> text_lines(std::string_view text) {
    std::vector<TextLine> lines;
    std::size_t begin = text.starts_with(utf8_byte_order_mark) ? utf8_byte_order_mark.size() : 0;
    while (begin < text.size()) {
        const std::size_t newline = std::min(text.find('\n', begin), text.size());
        const std::size_t next = std::min(newline + 1, text.size());
        // The CR of a CRLF file belongs to the line end.
        const std::size_t end = newline > begin && text[newline - 1] == '\r' ? newline - 1 : newline;
        lines.push_back({.begin = begin, .end = end, .next = next});
        begin = next;
    }
    return lines;
}

PanelLine split_panel_line(std::string_view line) {
    // A "//" starts a comment, on a line of its own or after a value.
    const std::string_view content = panelhost::trimmed_view(line.substr(0, line.find("//")));
    if (content.empty() || content.starts_with(';')) return {.kind = PanelLine::Kind::nothing, .content = content};
    if (content.starts_with('[')) return {.kind = PanelLine::Kind::section, .content = content};
    // Splits at the first =, so "a=b=c" has the value "b=c", and "=5" is a setting with an empty
    // key.
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) return {.kind = PanelLine::Kind::unreadable, .content = content};
    return {.kind = PanelLine::Kind::setting,
            .content = content,
            .key = panelhost::trimmed_view(content.substr(0, equals)),
            .value = panelhost::trimmed_view(content.substr(equals + 1))};
}

GaugeFields split_gauge_value(std::string_view value) {
    GaugeFields split;
    for (std::size_t start = 0;;) {
        // After five fields the rest is kept whole, commas included: "m!g, 1, 2, 3, 4, a, b" gives
        // the parameter "a, b".
        if (split.fields.size() == 5) {
            split.parameter = panelhost::trimmed_view(value.substr(start));
            return split;
        }
        const std::size_t comma = value.find(',', start);
        const std::size_t length = comma == std::string_view::npos ? comma : comma - start;
        split.fields.push_back(panelhost::trimmed_view(value.substr(start, length)));
        if (comma == std::string_view::npos) return split;
        start = comma + 1;
    }
}

// Pads but does not cut: 7 gives "07", 123 gives "123".
std::string two_digits(int number) {
    std::string digits = std::to_string(number);
    return digits.size() < 2 ? std::string(2 - digits.size(), '0').append(digits) : digits;
}

}  // namespace gaugehost
