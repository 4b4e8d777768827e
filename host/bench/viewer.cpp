// Viewer benchmark: the cost of one tick of gaugeview's clock (the aircraft's step, every
// gauge updated, generated and drawn, the window composed) on a panel window at scale 2,
// with the gauges kept moving as a user moves them: the gear lowered and raised, the power
// lever dragged up and down, the airspeed stepped. The mouse and the controls act between
// ticks, outside the timed region. Prints the median and the 95th percentile of a tick, and
// the median's share of the clock's frame period, as the window's --frame-cost does. Then the
// cost of one step of a drag in layout mode: the gear handle moved a pixel (the gauge moved
// in the picture alone), and resized by its bottom handle a pixel (the window placed anew
// from the edited text).
//
//   bench_viewer PANEL.CFG GAUGES_DIR
#include <cstdio>

#include "frame_cost.h"
#include "gauges_moved.h"
#include "viewer.h"

namespace {

constexpr int scale = 2;
constexpr int seconds_timed = 20;  // of the clock
// The gear handle at (540, 100), 15 x 75: its body, and its bottom handle.
constexpr PIXPOINT handle_body{547, 120};
constexpr PIXPOINT handle_bottom{547, 175};
constexpr int drag_steps = 40;

PIXPOINT at_scale(PIXPOINT point) { return {point.x * scale, point.y * scale}; }

// One drag of layout mode from `from`, `step` pixels a step, each step timed.
gaugeview::FrameCost layout_drag(gaugeview::Viewer& viewer, PIXPOINT from, PIXPOINT step) {
    gaugeview::FrameCost steps;
    viewer.press(at_scale(from));
    for (int i = 1; i <= drag_steps; ++i) {
        const double start_ms = gaugeview::now_ms();
        viewer.move(at_scale({from.x + i * step.x, from.y + i * step.y}));
        steps.add(gaugeview::now_ms() - start_ms);
    }
    viewer.release();
    return steps;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_viewer PANEL.CFG GAUGES_DIR\n");
        return 1;
    }
    gaugeview::Viewer viewer;
    if (const std::optional<std::string> error = viewer.set_scale(scale)) {
        std::fprintf(stderr, "bench_viewer: %s\n", error->c_str());
        return 1;
    }
    if (const std::optional<std::string> error =
            viewer.open({.path = argv[1], .panel = true, .gauges_folder = std::filesystem::path(argv[2])})) {
        std::fprintf(stderr, "bench_viewer: %s\n", error->c_str());
        return 1;
    }
    const int ticks_timed = seconds_timed * viewer.rate_per_second();
    gaugeview::FrameCost ticks;
    for (int i = 0; i < ticks_timed; ++i) {
        gaugeview::move_gauges(viewer, i);
        const double start_ms = gaugeview::now_ms();
        viewer.tick();
        ticks.add(gaugeview::now_ms() - start_ms);
    }
    if (!viewer.closed_gauges().empty()) {
        std::fprintf(stderr, "bench_viewer: %s\n", viewer.closed_gauges().front().c_str());
        return 1;
    }
    const double period_ms = 1000.0 / viewer.rate_per_second();
    std::printf("viewer tick, example panel at scale %d (%d x %d px):\n  %s\n", scale, viewer.picture().width,
                viewer.picture().height, ticks.summary(period_ms).c_str());
    if (const std::optional<std::string> error = viewer.set_layout_mode(true)) {
        std::fprintf(stderr, "bench_viewer: %s\n", error->c_str());
        return 1;
    }
    const gaugeview::FrameCost moved = layout_drag(viewer, handle_body, {1, 0});
    viewer.undo();  // back in its place, still selected, its handle where it was

    const gaugeview::FrameCost resized = layout_drag(viewer, handle_bottom, {0, 1});
    std::printf("layout mode, a drag step of the gear handle:\n  moved, %s\n  resized, %s\n",
                moved.summary(period_ms).c_str(), resized.summary(period_ms).c_str());
    return 0;
}
