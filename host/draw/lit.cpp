#include "draw/lit.h"

namespace panelhost {

namespace {
bool has(const ELEMENT_HEADER& element, std::uint32_t flag) { return (element.image_flags & flag) != 0; }
}  // namespace

PIXPOINT drawn_point(double x_px, double y_px, double scale) {
    return {pixel_position(x_px * scale), pixel_position(y_px * scale)};
}

Lit::Lit(const Pixels& loaded, const ELEMENT_HEADER& element)
    : day(with_transparency(loaded, has(element, image_flag::transparent))),
      night(has(element, image_flag::bright) ? day : dimmed(day)) {}

LitSprite::LitSprite(const Pixels& loaded, const ELEMENT_HEADER& element, double scale) {
    Lit lit(loaded, element);
    day = Sprite(scaled(lit.day, scale));
    night = Sprite(scaled(lit.night, scale));
}

}  // namespace panelhost
