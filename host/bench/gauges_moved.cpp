#include "gauges_moved.h"

namespace gaugeview {

namespace {

// In the example window's pixels at scale 1: the lamps at (520, 10), the power column of the
// half-size quadrant at (330, 10).
constexpr PIXPOINT lamps{550, 40};
constexpr PIXPOINT power_top{370, 20};
constexpr int power_travel_px = 150;

PIXPOINT at_scale(const Viewer& viewer, PIXPOINT point) {
    return {point.x * viewer.scale(), point.y * viewer.scale()};
}

}  // namespace

void move_gauges(Viewer& viewer, int i) {
    const int rate = viewer.rate_per_second();
    if (i % (5 * rate) == 0 && !viewer.dragging()) {
        viewer.press(at_scale(viewer, lamps));
        viewer.release();
    }
    const int in_drag = i % (4 * rate);
    if (in_drag == 0) viewer.press(at_scale(viewer, power_top));
    const int travel = power_travel_px * (in_drag < 2 * rate ? in_drag : 4 * rate - in_drag) / (2 * rate);
    viewer.move(at_scale(viewer, {power_top.x, power_top.y + travel}));
    if (in_drag == 4 * rate - 1) viewer.release();
    if (i % (rate / 2) == 0) viewer.change_airspeed(airspeed_step_knots);
}

}  // namespace gaugeview
