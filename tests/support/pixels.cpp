/*
 * Searches decoded pictures row by row for the first pixel that breaks a rule and returns its
 * description, or an empty string when none does. The rectangle check is the general search with
 * two small predicates, while the enlargement check walks two pictures at once.
 */
#include "pixels.h"

#include <sstream>

namespace gaugetest {

std::string describe_pixel(const panelhost::Pixels& pixels, std::int32_t x, std::int32_t y) {
    const panelhost::Rgba& c = pixels.at(x, y);
    std::ostringstream text;
    // The channels are widened to int because a stream would print an 8-bit value as a character.
    text << "(" << x << ", " << y << ") is (" << int{c.r} << ", " << int{c.g} << ", " << int{c.b};
    if (c.a != 255) text << ", alpha " << int{c.a};
    text << ")";
    return text.str();
}

std::string first_pixel_failing(const panelhost::Pixels& pixels, const std::function<bool(std::int32_t, std::int32_t)>& where,
                                const std::function<bool(const panelhost::Rgba&)>& wanted) {
    for (std::int32_t y = 0; y < pixels.height; ++y) {
        for (std::int32_t x = 0; x < pixels.width; ++x) {
            // where is asked first, so wanted never sees a pixel outside the chosen area.
            if (where(x, y) && !wanted(pixels.at(x, y))) return describe_pixel(pixels, x, y);
        }
    }
    return {};
}

// A rectangle that lies wholly outside the picture selects no pixel and so gives an empty result.
std::string first_pixel_not(const panelhost::Pixels& pixels, Rect rect, panelhost::Rgba colour) {
    return first_pixel_failing(
        pixels, [&](std::int32_t x, std::int32_t y) { return rect.contains(x, y); },
        [&](const panelhost::Rgba& c) { return c == colour; });
}

std::string first_pixel_not_repeating(const panelhost::Pixels& enlarged, const panelhost::Pixels& plain, int x_times,
                                      int y_times) {
    // The sizes must match first, since this keeps the divided coordinates below inside plain.
    if (enlarged.width != plain.width * x_times || enlarged.height != plain.height * y_times) {
        return "the enlarged picture is " + std::to_string(enlarged.width) + " x " + std::to_string(enlarged.height);
    }
    for (std::int32_t y = 0; y < enlarged.height; ++y) {
        for (std::int32_t x = 0; x < enlarged.width; ++x) {
            // Integer division finds the source pixel: with x_times 3, columns 0 to 2 map to 0 and
            // 3 to 5 map to 1.
            if (enlarged.at(x, y) != plain.at(x / x_times, y / y_times)) {
                return describe_pixel(enlarged, x, y) + ", the pixel it repeats " +
                       describe_pixel(plain, x / x_times, y / y_times);
            }
        }
    }
    return {};
}

}  // namespace gaugetest
