// The functions a gauge module names in its records, found as the host finds them: the update
// callbacks of its icons and needles and the readout callbacks of its strings by walking the
// element tree from the root (children in next-list order), its mouse functions by walking the
// mouse-area list up to its end entry. Serves the property tests on the built modules and the
// fuzz targets on a native build of the gauge sources alike.
#pragma once

#include <vector>

#include "host_records.h"

namespace gaugetest {

struct GaugeFunctions {
    std::vector<ELEMENT_ICON*> icons;
    std::vector<ELEMENT_NEEDLE*> needles;
    std::vector<ELEMENT_STRING*> strings;
    std::vector<const MOUSERECT*> mouse_children;  // the children that call a mouse function
};

// Throws std::runtime_error for a tree, next list or mouse-area list that does not end within
// a bound no gauge comes near.
GaugeFunctions find_gauge_functions(ELEMENT_HEADER& root, const MOUSERECT* mouse_areas);

}  // namespace gaugetest
