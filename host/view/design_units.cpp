/*
 * Divides picture pixels by the pixels one design unit spans, on x and y separately, since the two
 * ratios can differ.
 */
#include "design_units.h"

#include <algorithm>
#include <cmath>

namespace gaugeview {

namespace {

// The picture's pixels a design unit spans on each axis.
double x_px_per_unit(const gaugehost::WindowSizing& sizing) { return sizing.pixels.x * sizing.scale / sizing.design.x; }
double y_px_per_unit(const gaugehost::WindowSizing& sizing) { return sizing.pixels.y * sizing.scale / sizing.design.y; }

}  // namespace

PIXPOINT design_point(const gaugehost::WindowSizing& sizing, PIXPOINT picture_point) {
    // Floor, not a bare cast: at 2 pixels a unit, pixel -1 is -0.5 and lies in unit -1, where a
    // cast would put it in unit 0 with pixel 1.
    return {static_cast<int>(std::floor(picture_point.x / x_px_per_unit(sizing))),
            static_cast<int>(std::floor(picture_point.y / y_px_per_unit(sizing)))};
}

PIXPOINT design_distance(const gaugehost::WindowSizing& sizing, PIXPOINT picture_distance) {
    return {static_cast<int>(std::lround(picture_distance.x / x_px_per_unit(sizing))),
            static_cast<int>(std::lround(picture_distance.y / y_px_per_unit(sizing)))};
}

PIXPOINT design_units_in(const gaugehost::WindowSizing& sizing, int pixels) {
    // At 4 pixels a unit, 1 pixel is 0.25 units and rounds to 0; max makes it 1.
    return {std::max(1, static_cast<int>(std::lround(pixels / x_px_per_unit(sizing)))),
            std::max(1, static_cast<int>(std::lround(pixels / y_px_per_unit(sizing))))};
}

DesignBox design_box(const gaugehost::PlacedGauge& line, const LineBox& box, const gaugehost::WindowSizing& sizing) {
    const PIXPOINT drawn = design_distance(sizing, box.size_px);
    return {.x = line.position.x,
            .y = line.position.y,
            .w = line.width.value_or(std::max(1, drawn.x)),
            .h = line.height.value_or(std::max(1, drawn.y))};
}

}  // namespace gaugeview
