// Snapping in layout mode: an edge that a drag moves comes to rest on an edge of the window
// or of another gauge within a few pixels of it, else on the grid; every edge so held is
// told as a guide, for the window to draw while the snap acts.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace gaugeview {

// A line across the window at `at` design units where a snap holds an edge: an upright line
// (x = at) or a level one (y = at).
struct Guide {
    enum class Axis { upright, level };
    Axis axis;
    int at;
    bool to_edge;  // an edge of the window or of a gauge; false: a line of the grid
};

// What edges snap to on one axis, in design units.
struct AxisTargets {
    std::vector<int> edges;  // the window's and the other gauges'
    int reach;               // how near an edge must be to snap to it
};

struct SnapTargets {
    int grid;  // 0: no snapping
    AxisTargets x, y;
};

// The line of the grid nearest `value`; `grid` above 0.
int on_grid(int value, int grid);

// How far to shift edges that a drag moves on one axis so that they snap: to the nearest
// target edge within reach of any of them, else the first of them to the grid; none where
// nothing snaps.
struct AxisSnap {
    int shift;
    Guide guide;
};
std::optional<AxisSnap> snap_axis(std::span<const int> moving_edges, const AxisTargets& targets, int grid,
                                  Guide::Axis axis);

}  // namespace gaugeview
