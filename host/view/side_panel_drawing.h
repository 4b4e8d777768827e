// The side panel beside the picture: a row for typing an airspeed, then the open gauges'
// tokens with their values, the aircraft's state, the last key events sent and the gauges
// closed for misusing the host.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "viewer.h"

namespace gaugeview {

// How high the panel must be to show every line, with room for as many key events as the
// model lists.
int side_panel_height_px(const SidePanel& panel, std::size_t closed_gauges);

// Where the airspeed's edit field lies in the panel: its first row.
RECT airspeed_row(const RECT& side_panel);

void draw_side_panel(HDC dc, const RECT& side_panel, const SidePanel& panel,
                     const std::vector<std::string>& closed_gauges);

}  // namespace gaugeview
