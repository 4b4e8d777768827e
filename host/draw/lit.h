// An element's loaded picture as it shows by day and by night: transparency applied by the
// element's flag, dimmed at night unless the element is bright; and the sprite of it at the
// drawing scale, for the kinds that copy their picture unturned.
#pragma once

#include "draw/raster.h"
#include "host_records.h"

namespace panelhost {

// A position in gauge pixels as a drawn pixel at `scale`, by the one rounding rule.
PIXPOINT drawn_point(double x_px, double y_px, double scale);

struct Lit {
    Pixels day;
    Pixels night;  // the day picture itself when the element is bright

    Lit(const Pixels& loaded, const ELEMENT_HEADER& element);
    const Pixels& at(bool is_night) const { return is_night ? night : day; }
};

struct LitSprite {
    Sprite day;
    Sprite night;

    LitSprite(const Pixels& loaded, const ELEMENT_HEADER& element, double scale);
    const Sprite& at(bool is_night) const { return is_night ? night : day; }
};

}  // namespace panelhost
