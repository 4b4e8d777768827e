#include "draw/lit.h"

namespace panelhost {

namespace {
bool has(const ELEMENT_HEADER& element, std::uint32_t flag) { return (element.image_flags & flag) != 0; }
}  // namespace

PIXPOINT drawn_point(double x_px, double y_px, double scale) {
    return {pixel_position(x_px * scale), pixel_position(y_px * scale)};
}

Lit::Lit(const Pixels& loaded, const ELEMENT_HEADER& element)
    : day_(with_transparency(loaded, has(element, image_flag::transparent))), bright_(has(element, image_flag::bright)) {}

const Pixels& Lit::at(bool is_night) {
    if (!is_night || bright_) return day_;
    if (!night_) night_ = dimmed(day_);
    return *night_;
}

LitSprite::LitSprite(const Pixels& loaded, const ELEMENT_HEADER& element, double scale)
    : day_(scaled(with_transparency(loaded, has(element, image_flag::transparent)), scale)),
      bright_(has(element, image_flag::bright)) {}

// Dimming the scaled picture gives what scaling the dimmed one would: both work pixel by pixel.
const Sprite& LitSprite::at(bool is_night) {
    if (!is_night || bright_) return day_;
    if (!night_) night_ = Sprite(dimmed(day_.image()));
    return *night_;
}

}  // namespace panelhost
