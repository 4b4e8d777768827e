// The static image: one bitmap drawn at its position. The root of every tree is one; its
// image field holds the background's image record, which the modules read.
#pragma once

#include "elements/element_kind.h"

namespace panelhost {

extern const ElementKindRow& static_image_kind;

}  // namespace panelhost
