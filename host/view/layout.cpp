/*
 * Plain rectangle arithmetic: one function splits a given client area, the other finds a client
 * area big enough.
 */
#include "layout.h"

#include <algorithm>

namespace gaugeview {

Layout layout_in(SIZE client, SIZE picture) {
    // Clamped at 0 for a client lower than the status line.
    const int above_status = std::max(0L, client.cy - status_line_height_px);
    return {
        .picture = {0, 0, picture.cx, picture.cy},
        .side_panel = {picture.cx, 0, picture.cx + side_panel_width_px, above_status},
        .status_line = {0, above_status, client.cx, client.cy},
    };
}

SIZE fitting_client(SIZE picture, int side_panel_height_px) {
    // A 200 x 200 picture with a 400 px panel gives 520 x 420.
    return {std::max<LONG>(picture.cx + side_panel_width_px, narrowest_client_px),
            std::max<LONG>(picture.cy, side_panel_height_px) + status_line_height_px};
}

}  // namespace gaugeview
