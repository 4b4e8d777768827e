/*
 * Turns an element's image flags into a lit picture: transparency is applied here, while
 * brightness is only passed on for LitPicture::at to act on.
 */
#include "draw/lit.h"

namespace panelhost {

namespace {
bool has(const ELEMENT_HEADER& element, std::uint32_t flag) { return (element.image_flags & flag) != 0; }
}  // namespace

PIXPOINT drawn_point(double x_px, double y_px, Scale scale) {
    return {pixel_position(x_px * scale.x), pixel_position(y_px * scale.y)};
}

// The inner call takes the image, not the sprite, so this does not recurse.
Sprite dimmed(const Sprite& sprite) { return Sprite(dimmed(sprite.image())); }

Lit lit(const Pixels& loaded, const ELEMENT_HEADER& element) {
    return {with_transparency(loaded, has(element, image_flag::transparent)), has(element, image_flag::bright)};
}

LitSprite lit_sprite(const Pixels& loaded, const ELEMENT_HEADER& element, Scale scale) {
    // Transparency comes before scaling, and night dims this scaled sprite.
    return {Sprite(scaled(with_transparency(loaded, has(element, image_flag::transparent)), scale)),
            has(element, image_flag::bright)};
}

}  // namespace panelhost
