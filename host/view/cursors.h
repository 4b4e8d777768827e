// The pointer's look over a mouse area: the system's cursor where Windows has one for the
// host's cursor code, else one of the viewer's own arrows, drawn in code.
#pragma once

#include <windows.h>

#include "host_records.h"

namespace gaugeview {

// none and normal, and codes the host does not know, give the system arrow.
HCURSOR cursor_for(Cursor cursor);

}  // namespace gaugeview
