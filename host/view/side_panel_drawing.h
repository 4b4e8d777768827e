// The side panel beside the picture: a row for typing an airspeed, then a panel's window
// shown, the open gauges' tokens with their values, the aircraft's state, the last key
// events sent, the gauges closed for misusing the host and a panel window's problems.
// Nothing is cut off: a line too long for its row is wrapped over the rows it takes, and
// the rows below the first scroll where the panel is taller than the window.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "viewer.h"

namespace gaugeview {

struct SideRow {
    enum class Kind { heading, text, labelled };
    Kind kind;
    std::string text;   // a heading's or a text row's, or a labelled row's label
    std::string value;  // a labelled row's, drawn at the right

    bool operator==(const SideRow&) const = default;
};

// The first row's words: the airspeed's keys where an open gauge reads it
// ("A: type an airspeed; Up/Down: 10 knots"), else none.
std::string airspeed_hint(bool airspeed_read);
// The line below the tokens where some are left out: "2 more: View > All tokens (T)";
// empty where none are.
std::string hidden_tokens_hint(std::size_t hidden);

// The panel's rows as the font selected in `dc` sets them in a panel `width_px` wide, with
// room for as many key events as the model lists. The first is the airspeed's.
std::vector<SideRow> side_rows(HDC dc, int width_px, const SidePanel& panel,
                               const std::vector<std::string>& closed_gauges);

int side_panel_height_px(const std::vector<SideRow>& rows);

// Where the airspeed's edit field lies in the panel: its first row, which never scrolls.
RECT airspeed_row(const RECT& side_panel);

// How many rows below the first may scroll away: those that the panel cannot show.
int scrollable_rows(const RECT& side_panel, const std::vector<SideRow>& rows);

// The first row at the top, then the rest with the first `scrolled_rows` of them left out,
// within the panel: those rows that differ from `shown`'s, the rows last drawn there with the
// same scroll, each over its own row's box; every row over the whole panel where `shown`
// has another number of rows (none: the panel drawn anew). Returns the boxes drawn.
std::vector<RECT> draw_side_panel(HDC dc, const RECT& side_panel, const std::vector<SideRow>& rows,
                                  int scrolled_rows, const std::vector<SideRow>& shown);

}  // namespace gaugeview
