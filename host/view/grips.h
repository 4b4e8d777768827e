// A gauge's box as layout mode handles it: in its window's design units (size_mm units),
// and in the picture's pixels, with the grips that a drag takes hold of it by: its body, its
// four edges and its four corners, and the handles of the selected gauge.
#pragma once

#include <optional>
#include <vector>

#include "host_records.h"

namespace gaugeview {

struct DesignBox {
    int x, y;  // the top-left corner
    int w, h;
};

// A gauge line's box in the picture, as opening placed it, in the picture's pixels.
struct LineBox {
    PIXPOINT position_px;
    PIXPOINT size_px;
};

// What a drag takes hold of: the body (0, 0), or the edges it moves: -1 the left or top
// edge, 1 the right or bottom, 0 neither.
struct Grip {
    int horizontal;
    int vertical;

    bool body() const { return horizontal == 0 && vertical == 0; }
    bool corner() const { return horizontal != 0 && vertical != 0; }
    bool operator==(const Grip&) const = default;
};

inline constexpr int handle_px = 7;  // a handle's side

// A handle of the selected gauge's box: its grip and its square in the picture's pixels.
struct Handle {
    Grip grip;
    PIXPOINT left_top;
};
// The eight handles of a box of the picture: its corners and the middles of its edges.
std::vector<Handle> handles_of(PIXPOINT position_px, PIXPOINT size_px);
// The grip of the handle at the point, if any: a corner before an edge, so that a box too
// small for all eight is still resized by its corners.
std::optional<Grip> handle_at(PIXPOINT position_px, PIXPOINT size_px, PIXPOINT picture_point);

bool box_holds(const LineBox& box, PIXPOINT picture_point);

}  // namespace gaugeview
