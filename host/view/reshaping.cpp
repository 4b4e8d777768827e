#include "reshaping.h"

#include <algorithm>
#include <cmath>

namespace gaugeview {

namespace {

// One axis of the box: where its two edges are, and which of them the grip moves.
struct Span {
    int start, end;
};

// The span with the gripped edge (-1 the start, 1 the end, 0 none) moved by `moved` and
// snapped; at least one unit long.
Span moved_span(Span span, int grip, int moved, const AxisTargets& targets, int grid, Guide::Axis axis,
                std::vector<Guide>& guides) {
    if (grip == 0) return span;
    int& edge = grip < 0 ? span.start : span.end;
    edge += moved;
    const int edges[] = {edge};
    if (const auto snap = snap_axis(edges, targets, grid, axis)) {
        edge += snap->shift;
        guides.push_back(snap->guide);
    }
    if (grip < 0) span.start = std::min(span.start, span.end - 1);
    if (grip > 0) span.end = std::max(span.end, span.start + 1);
    return span;
}

// The span moved whole by `moved`, snapped by either of its edges.
Span shifted_span(Span span, int moved, const AxisTargets& targets, int grid, Guide::Axis axis,
                  std::vector<Guide>& guides) {
    span.start += moved;
    span.end += moved;
    const int edges[] = {span.start, span.end};
    if (const auto snap = snap_axis(edges, targets, grid, axis)) {
        span.start += snap->shift;
        span.end += snap->shift;
        guides.push_back(snap->guide);
    }
    return span;
}

int scaled_length(int length, double factor) { return std::max(1, static_cast<int>(std::lround(length * factor))); }

}  // namespace

Reshaped reshaped(const DragStart& start, PIXPOINT moved, bool keep_aspect, const SnapTargets& targets) {
    const DesignBox& box = start.box;
    const Grip grip = start.grip;
    Reshaped result{.line = start.line};
    gaugehost::PlacedGauge& line = result.line;
    const Span x_span{box.x, box.x + box.w}, y_span{box.y, box.y + box.h};
    if (grip.body()) {
        const Span x = shifted_span(x_span, moved.x, targets.x, targets.grid, Guide::Axis::upright, result.guides);
        const Span y = shifted_span(y_span, moved.y, targets.y, targets.grid, Guide::Axis::level, result.guides);
        line.position = {x.start, y.start};
        return result;
    }
    std::vector<Guide> x_guides, y_guides;
    Span x = moved_span(x_span, grip.horizontal, moved.x, targets.x, targets.grid, Guide::Axis::upright, x_guides);
    Span y = moved_span(y_span, grip.vertical, moved.y, targets.y, targets.grid, Guide::Axis::level, y_guides);
    // A corner of a line without h keeps the shape that w alone gives the gauge.
    const bool aspect_kept = keep_aspect || (grip.corner() && !line.height);
    if (aspect_kept) {
        const double x_factor = double(x.end - x.start) / box.w, y_factor = double(y.end - y.start) / box.h;
        // The axis the pointer moved the more sets the size; its snap alone is kept.
        const bool by_x =
            grip.vertical == 0 || (grip.horizontal != 0 && std::abs(x_factor - 1) >= std::abs(y_factor - 1));
        const double factor = by_x ? x_factor : y_factor;
        const int w = scaled_length(box.w, factor), h = scaled_length(box.h, factor);
        x = grip.horizontal < 0 ? Span{x_span.end - w, x_span.end} : Span{x_span.start, x_span.start + w};
        y = grip.vertical < 0 ? Span{y_span.end - h, y_span.end} : Span{y_span.start, y_span.start + h};
        (by_x ? y_guides : x_guides).clear();
    }
    result.guides = std::move(x_guides);
    result.guides.insert(result.guides.end(), y_guides.begin(), y_guides.end());
    line.position = {x.start, y.start};
    line.width = x.end - x.start;
    if (!aspect_kept || line.height) line.height = y.end - y.start;
    return result;
}

}  // namespace gaugeview
