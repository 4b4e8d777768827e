/*
 * Stores pixels row by row in one vector, where (x, y) sits at y * width + x, and blends and
 * copies colours. Reads are checked and throw, while writes outside are dropped, which is what
 * lets paste() leave its clipping to set().
 */
#include "artkit/canvas.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace artkit {

Rgb mix(Rgb from, Rgb to, double t) {
    auto channel = [t](std::uint8_t a, std::uint8_t b) {
        // The difference is taken as int, so it may be negative. From 10 to 20 at 0.25 gives 12.5,
        // which rounds to 13. A t outside 0 to 1 can leave the byte range.
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b)};
}

Canvas::Canvas(int width_px, int height_px)
    : width_px_(width_px), height_px_(height_px) {
    if (width_px <= 0 || height_px <= 0)
        throw std::invalid_argument("canvas size " + std::to_string(width_px) + " x " +
                                    std::to_string(height_px) + " is not a picture");
    // Widened before multiplying, so the product is not computed in int.
    pixels_.resize(static_cast<std::size_t>(width_px) * height_px, black);
}

Rgb Canvas::at(int x, int y) const {
    if (!contains(x, y))
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") lies outside the canvas");
    return pixels_[static_cast<std::size_t>(y) * width_px_ + x];
}

void Canvas::set(int x, int y, Rgb colour) {
    if (contains(x, y)) pixels_[static_cast<std::size_t>(y) * width_px_ + x] = colour;
}

void paste(Canvas& onto, const Canvas& picture, int left, int top) {
    for (int y = 0; y < picture.height_px(); ++y)
        for (int x = 0; x < picture.width_px(); ++x) onto.set(left + x, top + y, picture.at(x, y));
}

}  // namespace artkit
