// A gauge line moved or resized by a drag in layout mode, in design units: the body moves
// the gauge, an edge or a corner moves those edges while the opposite ones stay. The aspect
// is kept where asked (Shift), and by a corner of a line that gives no h, which keeps the
// line in the form that keeps the bitmap's shape: w alone. An edge of such a line gives it
// an h, since it stretches the gauge on that axis alone.
#pragma once

#include <vector>

#include "design_units.h"
#include "panel/panel_config.h"
#include "snapping.h"

namespace gaugeview {

// What a drag took hold of, as it was at the press.
struct DragStart {
    gaugehost::PlacedGauge line;
    DesignBox box;
    Grip grip;
};

struct Reshaped {
    gaugehost::PlacedGauge line;  // its new place and size
    std::vector<Guide> guides;    // the snaps that hold its edges
};

// The line once the pointer has moved `moved` design units from the press, its moving edges
// snapped to `targets`. A box keeps at least one unit each way.
Reshaped reshaped(const DragStart& start, PIXPOINT moved, bool keep_aspect, const SnapTargets& targets);

}  // namespace gaugeview
