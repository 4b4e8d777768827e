// Layout mode's design units: the picture's pixels turned into a window's design units
// (size_mm units) and back as the window sizes them, and a line's box in them.
#pragma once

#include "grips.h"
#include "panel/panel.h"

namespace gaugeview {

// The design point whose unit the picture's pixel lies in.
PIXPOINT design_point(const gaugehost::WindowSizing& sizing, PIXPOINT picture_point);
// A distance in the picture's pixels as the nearest whole design units, each axis on its own.
PIXPOINT design_distance(const gaugehost::WindowSizing& sizing, PIXPOINT picture_distance);
// How many design units, at least one, `pixels` of the picture span on each axis.
PIXPOINT design_units_in(const gaugehost::WindowSizing& sizing, int pixels);

// The line's box in design units: its place, its w and h where it gives them, else what the
// gauge was drawn at.
DesignBox design_box(const gaugehost::PlacedGauge& line, const LineBox& box, const gaugehost::WindowSizing& sizing);

}  // namespace gaugeview
