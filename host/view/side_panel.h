// The viewer's side panel as text: a panel's window shown, the tokens the open gauges read,
// the aircraft's state and the key events sent last.
#pragma once

#include <vector>

#include "panel/panel.h"
#include "run/session.h"
#include "viewer.h"

namespace gaugeview {

// The tokens, the aircraft and the key events.
SidePanel side_panel_of(const panelhost::Session& session);

// The window's section, title and ident, and its background: "main_panel.bmp, 640 x 480 px",
// "none", or what keeps it from being drawn.
std::vector<SideLine> window_lines(const gaugehost::PanelWindow& window, const gaugehost::WindowLook& look);

}  // namespace gaugeview
