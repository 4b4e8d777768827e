/*
 * Turns the side panel's contents into a flat list of rows of equal height, and paints that list
 * into the window. Wrapping is settled while the rows are built, so height, scrolling and drawing
 * need only count rows. The first row stays in place while the others scroll, since the airspeed
 * field lies over it. Drawing compares the rows with those shown before and repaints only what
 * differs, returning the boxes it painted.
 */
#include "side_panel_drawing.h"

#include <algorithm>

#include "base/text_format.h"
#include "commands.h"
#include "text_drawing.h"

namespace gaugeview {

namespace {

constexpr int value_gap_px = 8;

// Where the text of the row at `top` goes: within the panel's margins, one line high.
RECT text_box(const RECT& side_panel, int top) {
    return {side_panel.left + text_margin_px, top, side_panel.right - text_margin_px, top + line_height_px};
}

// Builds the rows top down, wrapping what does not fit in one.
class RowsBuilder {
  public:
    // Rows are wrapped to the width between the margins, the same that text_box leaves when they
    // are drawn.
    RowsBuilder(HDC dc, int width_px) : dc_(dc), width_px_(width_px - 2 * text_margin_px) {}

    void heading(const std::string& text) { rows_.push_back({.kind = SideRow::Kind::heading, .text = text}); }
    void text(const std::string& text) {
        for (std::string& line : wrapped(dc_, text, width_px_)) {
            rows_.push_back({.kind = SideRow::Kind::text, .text = std::move(line)});
        }
    }
    // The value at the right of its label where both fit in one row; else both wrapped.
    void labelled(const SideLine& line) {
        // The gap counts towards the fit: a label of 60 pixels and a value of 100 need 168, and in
        // a narrower row both become wrapped text.
        if (text_width(dc_, line.label) + value_gap_px + text_width(dc_, line.value) <= width_px_) {
            rows_.push_back({.kind = SideRow::Kind::labelled, .text = line.label, .value = line.value});
        } else {
            text(line.label + ": " + line.value);
        }
    }
    void labelled(const std::vector<SideLine>& lines) {
        for (const SideLine& line : lines) labelled(line);
    }
    // Each text, or `none` where there is none.
    void texts(const std::vector<std::string>& texts, const char* none) {
        for (const std::string& line : texts) text(line);
        if (texts.empty()) text(none);
    }
    void blank() { rows_.push_back({.kind = SideRow::Kind::text}); }

    // Gives the rows away, so it can be called only on a builder that is being given up.
    std::vector<SideRow> rows() && { return std::move(rows_); }

  private:
    HDC dc_;
    int width_px_;
    std::vector<SideRow> rows_;
};

// The key of the command's control.
std::string key_of(Command command) { return control_for_command(static_cast<unsigned>(command))->key_name; }

}  // namespace

// Key names and the step come from the control table and the constant the hint shares with them,
// so a rebound key shows here too.
std::string airspeed_hint(bool airspeed_read) {
    if (!airspeed_read) return "";
    return key_of(Command::type_airspeed) + ": type an airspeed; " + key_of(Command::airspeed_up) + "/" +
           key_of(Command::airspeed_down) + ": " + panelhost::number(airspeed_step_knots) + " knots";
}

std::string hidden_tokens_hint(std::size_t hidden) {
    if (hidden == 0) return "";
    // The result is dereferenced unchecked, so this command must keep its entry in the control
    // table, with a menu.
    const Control& all = *control_for_command(static_cast<unsigned>(Command::all_tokens));
    return std::to_string(hidden) + " more: " + without_mnemonic(menu_title(all.menu)) + " > " +
           without_mnemonic(all.menu_text) + " (" + all.key_name + ")";
}

std::vector<SideRow> side_rows(HDC dc, int width_px, const SidePanel& panel,
                               const std::vector<std::string>& closed_gauges) {
    RowsBuilder rows(dc, width_px);
    rows.text(airspeed_hint(panel.airspeed_read));  // the edit field covers this row while one is typed
    if (!panel.window.empty()) {
        rows.heading("Window");
        rows.labelled(panel.window);
    }
    rows.heading("Tokens");
    rows.labelled(panel.tokens);
    if (panel.tokens_hidden > 0) rows.text(hidden_tokens_hint(panel.tokens_hidden));
    rows.heading("Aircraft");
    rows.labelled(panel.aircraft);
    rows.heading("Key events, newest first");
    rows.labelled(panel.key_events);
    // Stands in the first event's row, which is why the blanks below count from at least one: with
    // no events or with one, the same number follows.
    if (panel.key_events.empty()) rows.text("none yet");
    // The rows below stay where they are as key events come.
    for (std::size_t i = std::max<std::size_t>(panel.key_events.size(), 1); i < key_events_listed; ++i) rows.blank();
    rows.heading("Closed gauges");
    rows.texts(closed_gauges, "none");
    if (!panel.window.empty()) {
        rows.heading("Problems");
        rows.texts(panel.problems, "none");
    }
    return std::move(rows).rows();
}

// The height of all rows unscrolled, which can exceed the panel's own.
int side_panel_height_px(const std::vector<SideRow>& rows) { return static_cast<int>(rows.size()) * line_height_px; }

RECT airspeed_row(const RECT& side_panel) { return text_box(side_panel, side_panel.top); }

int scrollable_rows(const RECT& side_panel, const std::vector<SideRow>& rows) {
    // Only whole rows count, so that the last row can be scrolled fully into view. With 30 rows
    // and room for 10, the limit is 20: row 0 stays and rows 21 to 29 follow it.
    const int shown = static_cast<int>((side_panel.bottom - side_panel.top) / line_height_px);
    return std::max(0, static_cast<int>(rows.size()) - std::max(shown, 1));
}

std::vector<RECT> draw_side_panel(HDC dc, const RECT& side_panel, const std::vector<SideRow>& rows,
                                  int scrolled_rows, const std::vector<SideRow>& shown) {
    // With another number of rows the old ones cannot be matched by index, and some may be left
    // over below, so everything is cleared and drawn. Passing no shown rows forces this too.
    const bool whole = shown.size() != rows.size();
    std::vector<RECT> drawn;
    if (whole) {
        fill_box(dc, side_panel, panel_colour);
        drawn.push_back(side_panel);
    }
    // A row's glyphs stay within the panel where the last row is cut off at its bottom.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, side_panel.left, side_panel.top, side_panel.right, side_panel.bottom);
    int top = side_panel.top;
    for (std::size_t i = 0; i < rows.size() && top < side_panel.bottom; ++i) {
        // Row 0 is exempt from scrolling: scrolled by 3, rows 1 to 3 are skipped and row 4 is
        // drawn right under row 0.
        if (i > 0 && i <= static_cast<std::size_t>(scrolled_rows)) continue;
        const SideRow& row = rows[i];
        const RECT row_box{side_panel.left, top, side_panel.right,
                           std::min<LONG>(top + line_height_px, side_panel.bottom)};
        RECT box = text_box(side_panel, top);
        top += line_height_px;
        if (!whole) {
            // Rows are matched by index and not by place, so `shown` must have been drawn at the
            // same scroll position; after scrolling, the caller has to ask for a whole drawing.
            if (row == shown[i]) continue;
            // Clears the old glyphs first, since the new text may be shorter than what it
            // replaces.
            fill_box(dc, row_box, panel_colour);
            drawn.push_back(row_box);
        }
        switch (row.kind) {
            case SideRow::Kind::heading: draw_line(dc, box, row.text, heading_colour); break;
            case SideRow::Kind::text: draw_line(dc, box, row.text, text_colour); break;
            case SideRow::Kind::labelled:
                // The value is drawn first because its width decides how much room is left for the
                // label.
                box.right -= draw_line(dc, box, row.value, text_colour, Align::right) + value_gap_px;
                draw_line(dc, box, row.text, text_colour);
                break;
        }
    }
    // Lifts the clip again, so that later drawing on the same device context is not confined to
    // the panel.
    RestoreDC(dc, saved);
    return drawn;
}

}  // namespace gaugeview
