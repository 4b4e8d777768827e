// How a gauge closed for misusing the host shows at its place in the window: its box filled
// dark, outlined and crossed in red, so that it reads as out of service at a glance.
#pragma once

#include "draw/raster.h"

namespace panelhost {

inline constexpr Rgba closed_mark_fill{24, 24, 28, 255};
inline constexpr Rgba closed_mark_red{220, 30, 30, 255};

// Draws the mark over the box at `position` of `size_px`; what falls outside the picture is
// cut off, and an empty box draws nothing.
void mark_closed(Pixels& picture, PIXPOINT position, PIXPOINT size_px);

}  // namespace panelhost
