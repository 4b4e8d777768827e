// The records every module carries alike: its gauge header and its root, the background.
#pragma once

#include <string>
#include <string_view>

#include "load/module.h"

namespace gaugetest {

// What differs from the header every module carries: version 610, the gauge's name, a
// default width of 100 mm and no height, an element list of `root` alone, and the one gauge
// the module's Linkage lists. Empty when nothing differs.
std::string header_differences(const panelhost::Module& module, const GAUGEHDR& header, std::string_view name,
                               const ELEMENT_HEADER& root);

// The header as every module ships it, for comparing whole with `header`: version 610, the
// default width of 100 mm, and `header`'s own name, element list and routines (the frame's,
// tested with it); every other byte zero.
GAUGEHDR expected_header(const GAUGEHDR& header);

// The root as every module ships it: the background bitmap 0x1000 at the origin, pure black
// not drawn, over `children` (null for none); every other byte zero.
ELEMENT_STATIC_IMAGE expected_background(const GAUGEHDR& header, ELEMENT_HEADER** children);

}  // namespace gaugetest
