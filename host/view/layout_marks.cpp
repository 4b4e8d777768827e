#include "layout_marks.h"

#include <array>

#include "text_drawing.h"

namespace gaugeview {

namespace {

// A line one pixel wide from (x0, y0) to (x1, y1), both ends in.
void draw_segment(HDC dc, int x0, int y0, int x1, int y1, panelhost::Rgba colour) {
    fill_box(dc, {x0, y0, x1 + 1, y1 + 1}, colour);
}

// A guide of the grid is drawn dotted, that of an edge whole.
void draw_guide(HDC dc, const RECT& picture, const GuideLine& guide) {
    const panelhost::Rgba colour = guide.to_edge ? edge_guide_colour : grid_guide_colour;
    const int step = guide.to_edge ? 1 : 3;
    if (guide.upright) {
        const int x = picture.left + guide.at_px;
        for (int y = picture.top; y < picture.bottom; y += step) draw_segment(dc, x, y, x, y, colour);
    } else {
        const int y = picture.top + guide.at_px;
        for (int x = picture.left; x < picture.right; x += step) draw_segment(dc, x, y, x, y, colour);
    }
}

void draw_selection(HDC dc, const RECT& picture, const LayoutSelection& selection) {
    // The outline just outside the box, so that the gauge's own edge pixels stay seen.
    const int left = picture.left + selection.position_px.x - 1, top = picture.top + selection.position_px.y - 1;
    const int right = left + selection.size_px.x + 1, bottom = top + selection.size_px.y + 1;
    draw_segment(dc, left, top, right, top, selection_colour);
    draw_segment(dc, left, bottom, right, bottom, selection_colour);
    draw_segment(dc, left, top, left, bottom, selection_colour);
    draw_segment(dc, right, top, right, bottom, selection_colour);
    for (const Handle& handle : handles_of(selection.position_px, selection.size_px)) {
        const int x = picture.left + handle.left_top.x, y = picture.top + handle.left_top.y;
        fill_box(dc, {x, y, x + handle_px, y + handle_px}, selection_colour);
        fill_box(dc, {x + 1, y + 1, x + handle_px - 1, y + handle_px - 1}, handle_colour);
    }
}

}  // namespace

bool same_place(const LayoutMarks& a, const LayoutMarks& b) {
    const auto box = [](const LayoutSelection& selection) {
        return std::array{selection.position_px.x, selection.position_px.y, selection.size_px.x, selection.size_px.y};
    };
    const bool same_selection =
        a.selection.has_value() == b.selection.has_value() && (!a.selection || box(*a.selection) == box(*b.selection));
    return same_selection && a.guides == b.guides;
}

void draw_layout_marks(HDC dc, const RECT& picture, const LayoutMarks& marks) {
    // Within the picture alone: a gauge's box may reach past the window's edges.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, picture.left, picture.top, picture.right, picture.bottom);
    for (const GuideLine& guide : marks.guides) draw_guide(dc, picture, guide);
    if (marks.selection) draw_selection(dc, picture, *marks.selection);
    RestoreDC(dc, saved);
}

}  // namespace gaugeview
