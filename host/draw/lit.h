// An element's loaded picture as it shows by day and by night: transparency applied by the
// element's flag, dimmed at night unless the element is bright; and the sprite of it at the
// drawing scale, for the kinds that copy their picture unturned.
#pragma once

#include <optional>

#include "draw/raster.h"
#include "host_records.h"

namespace panelhost {

// A position in gauge pixels as a drawn pixel at `scale`, by the one rounding rule.
PIXPOINT drawn_point(double x_px, double y_px, double scale);

// The night's picture is made when first asked for: most runs draw by day only.
class Lit {
  public:
    Lit(const Pixels& loaded, const ELEMENT_HEADER& element);
    const Pixels& at(bool is_night);

  private:
    Pixels day_;
    std::optional<Pixels> night_;
    bool bright_;  // the night's picture is the day's
};

class LitSprite {
  public:
    LitSprite(const Pixels& loaded, const ELEMENT_HEADER& element, double scale);
    const Sprite& at(bool is_night);

  private:
    Sprite day_;
    std::optional<Sprite> night_;
    bool bright_;  // the night's picture is the day's
};

}  // namespace panelhost
