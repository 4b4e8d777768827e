// The viewer's side panel as text: a panel's window shown, the tokens the open gauges read,
// the aircraft's state and the key events sent last.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "panel/panel.h"
#include "run/session.h"
#include "viewer.h"

namespace gaugeview {

// The tokens, every one the gauges' records hold where `all_tokens`, the aircraft and the
// key events.
SidePanel side_panel_of(const panelhost::Session& session, bool all_tokens);

// The tokens the installed gauges' elements read through a token record that feeds what
// they show, not through a slot that feeds nothing (see ElementKindRow::record_shown).
std::set<std::uint32_t> tokens_shown(const panelhost::Session& session);

// The window's section, title and ident, and its background: "main_panel.bmp, 640 x 480 px",
// "none", or what keeps it from being drawn.
std::vector<SideLine> window_lines(const gaugehost::PanelWindow& window, const gaugehost::WindowLook& look);

}  // namespace gaugeview
