// The needle: its bitmap turned about the pivot (its position) to the angle that the
// nonlinearity table gives the update callback's value, by at most the largest turn per
// update once it has been placed.
#pragma once

#include <vector>

#include "draw/needle_geometry.h"
#include "elements/element_kind.h"

namespace panelhost {

struct NeedleState final : KindState {
    std::vector<NeedlePoint> scale;  // the table's values and angles, worked out at install
    double value = 0.0;              // the update callback's last value
    double degrees = 0.0;            // where the needle points now
    bool placed = false;             // updated once since install
};

extern const ElementKindRow& needle_kind;

}  // namespace panelhost
