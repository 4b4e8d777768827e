// What layout mode draws over the picture: the selected gauge's outline and its eight
// handles, and the guides of the snaps that hold the edges of a gauge dragged.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "load/dib.h"
#include "viewer.h"

namespace gaugeview {

inline constexpr panelhost::Rgba selection_colour{0, 200, 255, 255};
inline constexpr panelhost::Rgba handle_colour{255, 255, 255, 255};
inline constexpr panelhost::Rgba edge_guide_colour{255, 64, 200, 255};
inline constexpr panelhost::Rgba grid_guide_colour{255, 220, 64, 255};

struct LayoutMarks {
    std::optional<LayoutSelection> selection;
    std::vector<GuideLine> guides;
};

// Whether both marks lie on the same pixels: the selected gauge's box and the guides.
bool same_place(const LayoutMarks& a, const LayoutMarks& b);

// `picture` is where the picture lies in the window's client area.
void draw_layout_marks(HDC dc, const RECT& picture, const LayoutMarks& marks);

}  // namespace gaugeview
