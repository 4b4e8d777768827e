/*
 * Joins an element's image flags to the pixel routines, giving its picture, or a scaled sprite of
 * it, ready to be shown by day or night.
 */
#include "draw/lit.h"

namespace panelhost {

namespace {
bool has(const ELEMENT_HEADER& element, std::uint32_t flag) { return (element.image_flags & flag) != 0; }
}  // namespace

PIXPOINT drawn_point(double x_px, double y_px, double scale) {
    return {pixel_position(x_px * scale), pixel_position(y_px * scale)};
}

// The new sprite finds its runs afresh; as dimming keeps alpha, they match those of the day's
// sprite.
Sprite dimmed(const Sprite& sprite) { return Sprite(dimmed(sprite.image())); }

Lit lit(const Pixels& loaded, const ELEMENT_HEADER& element) {
    return {with_transparency(loaded, has(element, image_flag::transparent)), has(element, image_flag::bright)};
}

LitSprite lit_sprite(const Pixels& loaded, const ELEMENT_HEADER& element, double scale) {
    return {Sprite(scaled(with_transparency(loaded, has(element, image_flag::transparent)), scale)),
            has(element, image_flag::bright)};
}

}  // namespace panelhost
