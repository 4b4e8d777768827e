/*
 * Lays handles around a box and tests points against boxes. Hit testing walks the list that
 * handles_of builds, so the order there decides which of two overlapping handles is found.
 */
#include "grips.h"

namespace gaugeview {

std::vector<Handle> handles_of(PIXPOINT position_px, PIXPOINT size_px) {
    std::vector<Handle> handles;
    // Corners first: where handles overlap, a corner is found first.
    for (const Grip grip : {Grip{-1, -1}, Grip{1, -1}, Grip{-1, 1}, Grip{1, 1}, Grip{0, -1}, Grip{-1, 0}, Grip{1, 0},
                            Grip{0, 1}}) {
        // -1, 0 and 1 become none, half and all of the size: a box at 10, 40 wide, has centres at
        // 10, 30 and 50.
        const int centre_x = position_px.x + size_px.x * (grip.horizontal + 1) / 2;
        const int centre_y = position_px.y + size_px.y * (grip.vertical + 1) / 2;
        handles.push_back({.grip = grip, .left_top = {centre_x - handle_px / 2, centre_y - handle_px / 2}});
    }
    return handles;
}

std::optional<Grip> handle_at(PIXPOINT position_px, PIXPOINT size_px, PIXPOINT picture_point) {
    for (const Handle& handle : handles_of(position_px, size_px)) {
        if (box_holds({.position_px = handle.left_top, .size_px = {handle_px, handle_px}}, picture_point)) {
            return handle.grip;
        }
    }
    return std::nullopt;
}

bool box_holds(const LineBox& box, PIXPOINT picture_point) {
    // The right and bottom ends are out: a box at 10, 40 wide, holds 10 to 49, and one of size 0
    // holds nothing.
    return picture_point.x >= box.position_px.x && picture_point.x < box.position_px.x + box.size_px.x &&
           picture_point.y >= box.position_px.y && picture_point.y < box.position_px.y + box.size_px.y;
}

}  // namespace gaugeview
