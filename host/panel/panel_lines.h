// How a panel.cfg's text is cut into lines and a line into its parts, before what the parts
// mean is read. Reading the file and editing it share this one cutting, so that an edit finds
// each part where the reader finds it. Every part is a view into the text it was cut from.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gaugehost {

// A line's place in the text: its bytes are [begin, end), its line end ("\n", "\r\n", or
// nothing for a last line without one) is [end, next).
struct TextLine {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

// The text's lines, the first of them line 1; a UTF-8 byte-order mark before the first line
// is not part of it.
std::vector<TextLine> text_lines(std::string_view text);

// A line without its line end, cut as the reader reads it.
struct PanelLine {
    enum class Kind {
        nothing,     // blank, or a comment
        section,     // starts with [
        setting,     // KEY=VALUE (the key may be empty)
        unreadable,  // none of these
    };
    Kind kind;
    std::string_view content;  // what is read: before any "//", without the white space around it
    std::string_view key;      // of a setting: before its first =, without the white space around it
    std::string_view value;    // of a setting: after its first =, likewise
};
PanelLine split_panel_line(std::string_view line);

// A gauge line's value cut at its commas: its first five fields (module!gauge, x, y, w, h),
// each without the white space around it, and all after the fifth comma, likewise.
struct GaugeFields {
    std::vector<std::string_view> fields;
    std::optional<std::string_view> parameter;
};
GaugeFields split_gauge_value(std::string_view value);

// The number of a numbered key as the files write it, two digits at least: "07", "12", "120".
std::string two_digits(int number);

}  // namespace gaugehost
