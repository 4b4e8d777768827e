#include "help_overlay.h"

#include <algorithm>

#include "commands.h"
#include "text_drawing.h"

namespace gaugeview {

namespace {

constexpr panelhost::Rgba overlay_colour{16, 24, 40, 255};
constexpr int key_column_px = 112;  // room for "Shift+1 to Shift+9"
constexpr int overlay_width_px = 460;

}  // namespace

std::vector<HelpLine> help_lines() {
    std::vector<HelpLine> lines;
    const std::span<const Control> table = controls();
    for (std::size_t first = 0, last = 0; first < table.size(); first = last + 1) {
        last = first;
        while (last + 1 < table.size() && table[last + 1].help == table[first].help) ++last;
        const std::string key = table[first].key_name;
        lines.push_back({last == first ? key : key + " to " + table[last].key_name, table[first].help});
    }
    lines.push_back({"Esc", "close this help"});
    lines.push_back({"Pointer", "over an area: its cursor, and its help id and action"});
    lines.push_back({"Click", "the area's click, once; held: a drag, followed anywhere"});
    return lines;
}

void draw_help_overlay(HDC dc, const RECT& client) {
    const std::vector<HelpLine> lines = help_lines();
    const int height = static_cast<int>(lines.size() + 2) * line_height_px;
    const int left = std::max(0L, (client.right - overlay_width_px) / 2);
    const int top = std::max(0L, (client.bottom - height) / 2);
    const RECT box{left, top, left + overlay_width_px, top + height};
    fill_box(dc, box, overlay_colour);
    RECT row{left + text_margin_px, top + line_height_px / 2, box.right - text_margin_px, top + line_height_px * 3 / 2};
    draw_line(dc, row, "gaugeview: keys and mouse", heading_colour);
    for (const HelpLine& line : lines) {
        OffsetRect(&row, 0, line_height_px);
        draw_line(dc, row, line.key, heading_colour);
        RECT text = row;
        text.left += key_column_px;
        draw_line(dc, text, line.text, text_colour);
    }
}

}  // namespace gaugeview
