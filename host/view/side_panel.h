// The viewer's side panel as text: the tokens the open gauges read, the aircraft's state and
// the key events sent last.
#pragma once

#include "run/session.h"
#include "viewer.h"

namespace gaugeview {

SidePanel side_panel_of(const panelhost::Session& session);

}  // namespace gaugeview
