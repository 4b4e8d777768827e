// An element's loaded picture as it shows by day and by night: transparency applied by the
// element's flag, dimmed at night unless the element is bright; and the sprite of it at the
// drawing scale, for the kinds that copy their picture unturned.
#pragma once

#include <optional>
#include <utility>

#include "draw/raster.h"
#include "host_records.h"

namespace panelhost {

// A position in gauge pixels as a drawn pixel at `scale`, each coordinate at its axis's, by
// the one rounding rule.
PIXPOINT drawn_point(double x_px, double y_px, Scale scale);

// The sprite of the dimmed picture. Dimming the scaled picture gives what scaling the dimmed
// one would: both work pixel by pixel.
Sprite dimmed(const Sprite& sprite);

// A picture by day and, unless it is bright, dimmed by night. The night's picture is made
// when first asked for: most runs draw by day only.
template <typename Picture>
class LitPicture {
  public:
    LitPicture(Picture day, bool bright) : day_(std::move(day)), bright_(bright) {}

    const Picture& at(bool is_night) {
        if (!is_night || bright_) return day_;
        if (!night_) night_ = dimmed(day_);
        return *night_;
    }

  private:
    Picture day_;
    std::optional<Picture> night_;
    bool bright_;  // the night's picture is the day's
};

using Lit = LitPicture<Pixels>;
using LitSprite = LitPicture<Sprite>;

// The element's loaded picture, and its sprite at `scale`, lit by the element's flags.
Lit lit(const Pixels& loaded, const ELEMENT_HEADER& element);
LitSprite lit_sprite(const Pixels& loaded, const ELEMENT_HEADER& element, Scale scale);

}  // namespace panelhost
