/*
 * Lays the panel out as a stack of rows of equal height and paints it from the top. rows_of counts
 * the rows and Rows hands them out, so the two must agree: a line added to draw_side_panel must be
 * counted too, or the height comes out too small. airspeed_row must stay the same rectangle as the
 * first one Rows yields.
 */
#include "side_panel_drawing.h"

#include <algorithm>

#include "text_drawing.h"

namespace gaugeview {

namespace {

// The airspeed row and the four sections' headings.
constexpr int fixed_rows = 5;
constexpr int value_gap_px = 8;

// Key events count in full even before any is sent, so the height does not grow as they arrive.
// The 1 is the row for "none". With 2 tokens, 9 aircraft lines and no closed gauge that makes 5 +
// 2 + 9 + 1 = 17 rows plus key_events_listed.
std::size_t rows_of(const SidePanel& panel, std::size_t closed_gauges) {
    return fixed_rows + panel.tokens.size() + panel.aircraft.size() + key_events_listed +
           std::max<std::size_t>(closed_gauges, 1);
}

// Draws rows top down from the panel's top, one line each.
class Rows {
  public:
    Rows(HDC dc, const RECT& panel) : dc_(dc), panel_(panel), top_(panel.top) {}

    RECT next() {
        const RECT row{panel_.left + text_margin_px, top_, panel_.right - text_margin_px, top_ + line_height_px};
        top_ += line_height_px;
        return row;
    }
    void heading(const char* text) { draw_line(dc_, next(), text, heading_colour); }
    void text(const std::string& text) { draw_line(dc_, next(), text, text_colour); }
    // The value at the right, the label in what room is left.
    void labelled(const SideLine& line) {
        RECT row = next();
        // Drawn first because its width sets the label's room: a value 50 px wide ends the label
        // 58 px before the row's right edge.
        const int value_width = draw_line(dc_, row, line.value, text_colour, Align::right);
        row.right -= value_width + value_gap_px;
        draw_line(dc_, row, line.label, text_colour);
    }

  private:
    HDC dc_;
    RECT panel_;
    int top_;
};

}  // namespace

int side_panel_height_px(const SidePanel& panel, std::size_t closed_gauges) {
    return static_cast<int>(rows_of(panel, closed_gauges)) * line_height_px;
}

RECT airspeed_row(const RECT& side_panel) {
    return {side_panel.left + text_margin_px, side_panel.top, side_panel.right - text_margin_px,
            side_panel.top + line_height_px};
}

void draw_side_panel(HDC dc, const RECT& side_panel, const SidePanel& panel,
                     const std::vector<std::string>& closed_gauges) {
    fill_box(dc, side_panel, panel_colour);
    Rows rows(dc, side_panel);
    rows.text("A: type an airspeed");  // the edit field covers this row while one is typed
    rows.heading("Tokens");
    for (const SideLine& line : panel.tokens) rows.labelled(line);
    rows.heading("Aircraft");
    for (const SideLine& line : panel.aircraft) rows.labelled(line);
    rows.heading("Key events, newest first");
    for (const SideLine& line : panel.key_events) rows.labelled(line);
    if (panel.key_events.empty()) rows.text("none yet");
    rows.heading("Closed gauges");
    for (const std::string& line : closed_gauges) rows.text(line);
    if (closed_gauges.empty()) rows.text("none");
}

}  // namespace gaugeview
