// Where the viewer window's parts lie in its client area: the picture at the top-left at
// the viewer's scale, the side panel to its right, the status line across the bottom.
#pragma once

#include <windows.h>

namespace gaugeview {

inline constexpr int side_panel_width_px = 260;
inline constexpr int status_line_height_px = 20;
// Wide enough for the status line and the menu bar in one row beside the smallest gauge.
inline constexpr int narrowest_client_px = 520;

struct Layout {
    RECT picture;
    RECT side_panel;
    RECT status_line;
};

// The parts of a client area of `client` pixels around a picture of `picture` pixels.
Layout layout_in(SIZE client, SIZE picture);

// The client size that shows the whole picture and a side panel `side_panel_height_px` high.
SIZE fitting_client(SIZE picture, int side_panel_height_px);

}  // namespace gaugeview
