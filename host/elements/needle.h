// The needle: its bitmap turned about the pivot (its position) towards the angle that the
// nonlinearity table gives the update callback's value, by at most the largest turn per
// update, from its rest at the table's first point when installed.
#pragma once

#include <vector>

#include "draw/needle_geometry.h"
#include "elements/element_kind.h"

namespace panelhost {

struct NeedleState final : KindState {
    std::vector<NeedlePoint> scale;  // the table's values and angles, worked out at install
    double value = 0.0;              // the update callback's last value
    double degrees = 0.0;            // where the needle points now
    double goal_degrees = 0.0;       // where the last value puts it
};

extern const ElementKindRow& needle_kind;

}  // namespace panelhost
