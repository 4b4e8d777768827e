/*
 * Makes paints: closures that hold their settings by value and compute a colour from the pixel
 * position alone. Gradients validate their stops once, when the paint is made, and then
 * interpolate per pixel. Speckling wraps another paint and shifts its result by a hashed step, so
 * paints can be nested.
 */
#include "artkit/shading.h"

#include <algorithm>
#include <stdexcept>

namespace artkit {
namespace {

// Needs at least one stop, in strictly increasing order, which checked() ensures. With black at 0
// and a red of 200 at 10, position 5 is half way and gives red 100.
Rgb colour_along(const std::vector<Stop>& stops, int at_px) {
    if (at_px <= stops.front().at_px) return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const Stop& from = stops[i - 1];
        const Stop& to = stops[i];
        if (at_px <= to.at_px)
            return mix(from.colour, to.colour,
                       static_cast<double>(at_px - from.at_px) / (to.at_px - from.at_px));
    }
    return stops.back().colour;
}

// Equal positions are refused too, as they would make the divisor in colour_along() zero.
std::vector<Stop> checked(std::vector<Stop> stops) {
    if (stops.empty()) throw std::invalid_argument("a gradient needs at least one stop");
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (stops[i].at_px <= stops[i - 1].at_px)
            throw std::invalid_argument("gradient stops must be in increasing order");
    return stops;
}

// Floor division, so that patterns run on unbroken across negative coordinates.
int floor_div(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

Paint vertical_gradient(std::vector<Stop> stops) {
    return [stops = checked(std::move(stops))](int, int y) { return colour_along(stops, y); };
}

Paint horizontal_gradient(std::vector<Stop> stops) {
    return [stops = checked(std::move(stops))](int x, int) { return colour_along(stops, x); };
}

std::uint32_t noise(std::uint32_t seed, int x, int y) {
    // Two rounds of the 32-bit finaliser of MurmurHash3 over the seed and both coordinates.
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 0x9e3779b1u) ^
                      (static_cast<std::uint32_t>(y) * 0x85ebca77u);
    for (int round = 0; round < 2; ++round) {
        // A multiplication carries changes only towards higher bits, so the shifts between them
        // fold the high bits back into the low ones, which speckled() depends on for its
        // remainder.
        h ^= h >> 16;
        h *= 0x85ebca6bu;
        h ^= h >> 13;
        h *= 0xc2b2ae35u;
        h ^= h >> 16;
    }
    return h;
}

Paint speckled(Paint base, int amplitude, std::uint32_t seed) {
    if (amplitude < 0) throw std::invalid_argument("a speckle amplitude must not be negative");
    return [base = std::move(base), amplitude, seed](int x, int y) {
        // Amplitude 2 takes the hash modulo 5, giving 0 to 4, and so a step of -2 to 2. The
        // remainder is taken unsigned and cast before the subtraction so that it can go negative.
        const int step = static_cast<int>(noise(seed, x, y) % (2u * amplitude + 1)) - amplitude;
        auto channel = [step](std::uint8_t c) {
            return static_cast<std::uint8_t>(std::clamp(c + step, 0, 255));
        };
        const Rgb c = base(x, y);
        return Rgb{channel(c.r), channel(c.g), channel(c.b)};
    };
}

Paint rising_stripes(Rgb first, Rgb second, int width_px, int origin_x, int origin_y) {
    return [=](int x, int y) {
        // The sum x + y is constant along a rising diagonal. With width 4, sums 0 to 3 give stripe
        // 0 and the first colour, 4 to 7 the second. Sums -4 to -1 give stripe -1, whose remainder
        // is -1, not 0, so they are the second colour as well. The width must not be zero.
        return floor_div((x - origin_x) + (y - origin_y), width_px) % 2 == 0 ? first : second;
    };
}

}  // namespace artkit
