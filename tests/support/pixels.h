// Checks of a decoded bitmap's pixels against rectangles, as the bitmap tables give them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "load/dib.h"

namespace gaugetest {

// Inclusive on every side: x 22 to 45, y 5 to 15.
struct Rect {
    std::int32_t left, top, right, bottom;

    bool contains(std::int32_t x, std::int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// "(3, 16) is (0, 0, 0)", "(0, 0) is (0, 0, 0, alpha 0)"
std::string describe_pixel(const panelhost::Pixels& pixels, std::int32_t x, std::int32_t y);

// The first pixel, row by row, for which `wanted` fails, described; empty when there is
// none. `where` limits the pixels looked at.
std::string first_pixel_failing(const panelhost::Pixels& pixels, const std::function<bool(std::int32_t, std::int32_t)>& where,
                                const std::function<bool(const panelhost::Rgba&)>& wanted);

// The first pixel inside `rect` that is not `colour`.
std::string first_pixel_not(const panelhost::Pixels& pixels, Rect rect, panelhost::Rgba colour);

// The first pixel of `enlarged` that is not the pixel of `plain` it repeats, each of which
// `enlarged` repeats `x_times` across and `y_times` down, described beside that one; empty
// when every pixel repeats.
std::string first_pixel_not_repeating(const panelhost::Pixels& enlarged, const panelhost::Pixels& plain, int x_times,
                                      int y_times);

inline constexpr panelhost::Rgba rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b, 255}; }

}  // namespace gaugetest
