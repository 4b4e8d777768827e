// The viewer's own text (side panel, status line, help overlay), drawn with GDI into the
// back buffer in the window's one font, and its colours.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "load/dib.h"

namespace gaugeview {

inline constexpr int line_height_px = 16;
inline constexpr int text_margin_px = 6;

// Behind the picture, so that what a module leaves transparent looks like a panel's slot.
inline constexpr panelhost::Rgba backdrop{64, 64, 64, 255};
inline constexpr panelhost::Rgba panel_colour{32, 32, 36, 255};
inline constexpr panelhost::Rgba text_colour{220, 220, 220, 255};
inline constexpr panelhost::Rgba heading_colour{255, 208, 96, 255};

enum class Align { left, right };

// One line of `text` in the box, cut with an ellipsis where it does not fit. Returns the
// width it took.
int draw_line(HDC dc, RECT box, std::string_view text, panelhost::Rgba colour, Align align = Align::left);

void fill_box(HDC dc, const RECT& box, panelhost::Rgba colour);

// The width `text` takes in the font selected.
int text_width(HDC dc, std::string_view text);

// `text` broken into lines no wider than `width_px` in the font selected: at spaces, and
// within a word too wide for a line of its own (a long path). At least one line.
std::vector<std::string> wrapped(HDC dc, std::string_view text, int width_px);

}  // namespace gaugeview
