// The pointer's look over a mouse area: the system's cursor where Windows has one for the
// host's cursor code, else one of the viewer's own arrows, drawn in code; and in layout mode
// over a gauge or its handles.
#pragma once

#include <windows.h>

#include <optional>

#include "grips.h"
#include "host_records.h"

namespace gaugeview {

// none and normal, and codes the host does not know, give the system arrow.
HCURSOR cursor_for(Cursor cursor);
// Layout mode's: the system's arrows that move a box or size it by that grip; the arrow
// where nothing is held.
HCURSOR cursor_for(std::optional<Grip> grip);

}  // namespace gaugeview
