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
    return {static_cast<int>(std::floor(picture_point.x / x_px_per_unit(sizing))),
            static_cast<int>(std::floor(picture_point.y / y_px_per_unit(sizing)))};
}

PIXPOINT design_distance(const gaugehost::WindowSizing& sizing, PIXPOINT picture_distance) {
    return {static_cast<int>(std::lround(picture_distance.x / x_px_per_unit(sizing))),
            static_cast<int>(std::lround(picture_distance.y / y_px_per_unit(sizing)))};
}

PIXPOINT design_units_in(const gaugehost::WindowSizing& sizing, int pixels) {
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

std::vector<Handle> handles_of(PIXPOINT position_px, PIXPOINT size_px) {
    std::vector<Handle> handles;
    // Corners first: where handles overlap, a corner is found first.
    for (const Grip grip : {Grip{-1, -1}, Grip{1, -1}, Grip{-1, 1}, Grip{1, 1}, Grip{0, -1}, Grip{-1, 0}, Grip{1, 0},
                            Grip{0, 1}}) {
        const int centre_x = position_px.x + size_px.x * (grip.horizontal + 1) / 2;
        const int centre_y = position_px.y + size_px.y * (grip.vertical + 1) / 2;
        handles.push_back({.grip = grip, .left_top = {centre_x - handle_px / 2, centre_y - handle_px / 2}});
    }
    return handles;
}

std::optional<Grip> handle_at(PIXPOINT position_px, PIXPOINT size_px, PIXPOINT picture_point) {
    for (const Handle& handle : handles_of(position_px, size_px)) {
        if (picture_point.x >= handle.left_top.x && picture_point.x < handle.left_top.x + handle_px &&
            picture_point.y >= handle.left_top.y && picture_point.y < handle.left_top.y + handle_px) {
            return handle.grip;
        }
    }
    return std::nullopt;
}

bool box_holds(const LineBox& box, PIXPOINT picture_point) {
    return picture_point.x >= box.position_px.x && picture_point.x < box.position_px.x + box.size_px.x &&
           picture_point.y >= box.position_px.y && picture_point.y < box.position_px.y + box.size_px.y;
}

}  // namespace gaugeview
