// Parts that several pictures show alike, so that they match where they stand side by side
// on a panel.
#pragma once

#include "artkit/canvas.h"
#include "artkit/shapes.h"

namespace artkit {

// A domed screw head 9 pixels across about `centre`, lit from above, its slot turned a
// quarter off the vertical.
void screw_head(Canvas& canvas, Point centre);

}  // namespace artkit
