/*
 * Builds the help as pairs of key and text and paints them in a centred box. help_lines picks the
 * controls that have a key in the asked mode, merges neighbours with the same help into one row,
 * then appends fixed rows for Esc and the mouse. draw_help_overlay builds that list anew at each
 * call and takes the box's height from its length.
 */
#include "help_overlay.h"

#include <algorithm>

#include "commands.h"
#include "text_drawing.h"

namespace gaugeview {

namespace {

constexpr panelhost::Rgba overlay_colour{16, 24, 40, 255};
constexpr int key_column_px = 170;  // room for "Shift+Left, Right, Up, Down"
constexpr int overlay_width_px = 540;

// The keys of a run of controls that do the same: "1 to 4" where they do it to their own
// number, else each named, Shift once for all ("Shift+Left, Right, Up, Down").
std::string run_of_keys(std::span<const Control* const> run) {
    // The virtual-key codes of the digit keys equal the characters '0' to '9'.
    const auto digit = [](const Control* control) {
        return control->virtual_key >= '0' && control->virtual_key <= '9';
    };
    // Only the ends are named, so such a run must stand in the table in order and without gaps: 1,
    // 2 and 4 would read "1 to 4".
    if (run.size() > 1 && std::all_of(run.begin(), run.end(), digit)) {
        return std::string(run.front()->key_name) + " to " + run.back()->key_name;
    }
    const std::string_view shift = "Shift+";
    // One key without Shift in the run leaves every name whole: "Left, Shift+Right".
    const bool shifted = std::all_of(run.begin(), run.end(), [&](const Control* control) {
        return std::string_view(control->key_name).starts_with(shift);
    });
    std::string keys = shifted ? std::string(shift) : "";
    for (const Control* control : run) {
        keys +=
            (control == run.front() ? "" : ", ") + std::string(control->key_name).substr(shifted ? shift.size() : 0);
    }
    return keys;
}

}  // namespace

std::vector<HelpLine> help_lines(bool layout_mode) {
    // Leaving out the other mode, rather than asking for this one, keeps a control whose key_mode
    // is neither of the two.
    const KeyMode other_mode = layout_mode ? KeyMode::live : KeyMode::layout;
    std::vector<const Control*> keyed;
    for (const Control& control : controls()) {
        if (control.virtual_key != 0 && control.key_mode != other_mode) keyed.push_back(&control);
    }
    std::vector<HelpLine> lines;
    // `first` and `last` are both inside the run. Of five controls where the second to fourth
    // share their help, the runs are 0 to 0, 1 to 3 and 4 to 4; equal help further apart in the
    // table gives separate rows.
    for (std::size_t first = 0, last = 0; first < keyed.size(); first = last + 1) {
        last = first;
        while (last + 1 < keyed.size() && keyed[last + 1]->help == keyed[first]->help) ++last;
        lines.push_back({run_of_keys(std::span(keyed).subspan(first, last - first + 1)), keyed[first]->help});
    }
    lines.push_back({"Esc", layout_mode ? "close this help; no gauge selected; a drag undone" : "close this help"});
    if (layout_mode) {
        lines.push_back({"Click", "select the topmost gauge there; dragged, it moves"});
        lines.push_back({"Handle", "dragged, resizes the gauge; Shift keeps its shape"});
    } else {
        lines.push_back({"Pointer", "over an area: its cursor, what a click or drag does, its help id"});
        lines.push_back({"Click", "the area's click, once; held: a drag, followed anywhere"});
    }
    return lines;
}

void draw_help_overlay(HDC dc, const RECT& client, bool layout_mode) {
    const std::vector<HelpLine> lines = help_lines(layout_mode);
    // The two extra lines are the heading and half a line of space above and below the text: 10
    // help lines make a box 12 high.
    const int height = static_cast<int>(lines.size() + 2) * line_height_px;
    // In a client area narrower than the box, the left edge stays at 0, so the keys remain in view
    // and the right side is cut off.
    const int left = std::max(0L, (client.right - overlay_width_px) / 2);
    const int top = std::max(0L, (client.bottom - height) / 2);
    const RECT box{left, top, left + overlay_width_px, top + height};
    fill_box(dc, box, overlay_colour);
    RECT row{left + text_margin_px, top + line_height_px / 2, box.right - text_margin_px, top + line_height_px * 3 / 2};
    draw_line(dc, row, layout_mode ? "gaugeview in layout mode: keys and mouse" : "gaugeview: keys and mouse",
              heading_colour);
    for (const HelpLine& line : lines) {
        // Moved before drawing, since the row still lies on the heading at the first pass.
        OffsetRect(&row, 0, line_height_px);
        draw_line(dc, row, line.key, heading_colour);
        // A copy, so that `row` keeps its left edge for the next key.
        RECT text = row;
        text.left += key_column_px;
        draw_line(dc, text, line.text, text_colour);
    }
}

}  // namespace gaugeview
