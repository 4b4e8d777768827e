// The tooltip over a mouse area: its help identifier, and what a click or a drag there does.
#pragma once

#include <string>

#include "mouse/mouse.h"

namespace gaugeview {

// One item a line: "help 0xa014" where the help id is not 0, then for the innermost area
// "click: event 0x10022, value 0" or "click: mouse function", and the same for "drag"; empty
// over no area that has anything to say.
std::string tooltip_text(const panelhost::Hover& hover);

}  // namespace gaugeview
