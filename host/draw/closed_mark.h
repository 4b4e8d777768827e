// How a gauge closed for misusing the host, or one that could not be opened, shows at its
// place in the window: its box filled dark, outlined and crossed in red, so that it reads as
// out of service at a glance, and its name written across the middle, so that it says which.
//
// The name stands on one line, centred, in a small plain font, light over the mark: a band
// name_height_px high across the box's inside, a pixel in from the outline on each side. It
// is written only where the box holds that band and the band is name_least_width_px wide at
// least; a name wider than the band ends in "..." where it is cut off.
#pragma once

#include <string_view>

#include "draw/raster.h"

namespace panelhost {

inline constexpr Rgba closed_mark_fill{24, 24, 28, 255};
inline constexpr Rgba closed_mark_red{220, 30, 30, 255};
inline constexpr Rgba closed_mark_name{235, 235, 235, 255};
inline constexpr int name_height_px = 12;
inline constexpr int name_least_width_px = 2 * name_height_px;

class ClosedMark {
  public:
    // The mark of a box of `size_px` naming `name`. The name is drawn here, once: drawing
    // the mark is then fills and copies. Throws HostError where the text cannot be drawn.
    ClosedMark(PIXPOINT size_px, std::string_view name);

    // Draws the mark over its box at `position`; what falls outside the picture is cut off,
    // and an empty box draws nothing.
    void draw(Pixels& picture, PIXPOINT position) const;

  private:
    PIXPOINT size_px_;
    Sprite name_;  // empty where the box has no room for it
    PIXPOINT name_at_;  // its top-left corner in the box
};

}  // namespace panelhost
