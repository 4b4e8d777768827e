/*
 * Finds for one axis the smallest shift that brings a moving edge onto a target edge within reach,
 * else the shift to the grid.
 */
#include "snapping.h"

#include <cmath>
#include <cstdlib>

namespace gaugeview {

int on_grid(int value, int grid) { return static_cast<int>(std::lround(static_cast<double>(value) / grid)) * grid; }

std::optional<AxisSnap> snap_axis(std::span<const int> moving_edges, const AxisTargets& targets, int grid,
                                  Guide::Axis axis) {
    if (grid <= 0 || moving_edges.empty()) return std::nullopt;
    std::optional<AxisSnap> nearest;
    for (const int moving : moving_edges) {
        for (const int edge : targets.edges) {
            const int shift = edge - moving;
            // An equal distance does not replace the earlier find, so the first one wins a tie.
            if (std::abs(shift) > targets.reach || (nearest && std::abs(shift) >= std::abs(nearest->shift))) continue;
            nearest = AxisSnap{.shift = shift, .guide = {.axis = axis, .at = edge, .to_edge = true}};
        }
    }
    if (nearest) return nearest;
    // Only the first edge is rounded: 103 on a grid of 5 goes to 105, a shift of 2.
    const int first = moving_edges.front();
    const int line = on_grid(first, grid);
    return AxisSnap{.shift = line - first, .guide = {.axis = axis, .at = line, .to_edge = false}};
}

}  // namespace gaugeview
