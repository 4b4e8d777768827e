// How a shape is coloured: a Paint gives the colour of each pixel it is asked about, so that
// one shape can be filled flat, shaded or textured. Every texture is a pure function of the
// pixel's position and a fixed seed: the same picture on every build, whatever the drawing
// order.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "artkit/canvas.h"

namespace artkit {

// A flat colour, or any function of a pixel's (x, y) that gives its colour.
class Paint {
public:
    Paint(Rgb colour) : shade_([colour](int, int) { return colour; }) {}
    template <std::invocable<int, int> Shade>
        requires(!std::same_as<std::remove_cvref_t<Shade>, Paint>)
    Paint(Shade shade) : shade_(std::move(shade)) {}

    Rgb operator()(int x, int y) const { return shade_(x, y); }

private:
    std::function<Rgb(int, int)> shade_;
};

// A colour at a pixel column or row of a gradient.
struct Stop {
    int at_px;
    Rgb colour;
};

// Colour by row (vertical) or by column (horizontal), linear between the stops, which are
// given in increasing order; before the first stop and after the last their colours hold.
Paint vertical_gradient(std::vector<Stop> stops);
Paint horizontal_gradient(std::vector<Stop> stops);

// A well-mixed 32-bit hash of the seed and a pixel position: the kit's random source.
std::uint32_t noise(std::uint32_t seed, int x, int y);

// `base` with each pixel lightened or darkened by the same whole step in
// [-amplitude, amplitude] on every channel (clamped to 0..255), chosen by noise(seed, x, y).
// A flat base gives at most 2 * amplitude + 1 colours.
Paint speckled(Paint base, int amplitude, std::uint32_t seed);

// Diagonal stripes `width_px` wide that rise to the right: each row is the row above shifted
// one pixel left. The stripe of colour `first` begins at `origin`.
Paint rising_stripes(Rgb first, Rgb second, int width_px, int origin_x, int origin_y);

}  // namespace artkit
