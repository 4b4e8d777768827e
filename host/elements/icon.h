// The icon: one of its images, bitmaps first, first + 3, first + 6, ..., chosen at each
// update by its update callback's result, truncated toward zero.
#pragma once

#include <cstdint>
#include <vector>

#include "elements/element_kind.h"

namespace panelhost {

struct IconState final : KindState {
    std::vector<IMAGE_SET> image_sets;  // the array attached to the icon record
    std::uint32_t current_image = 0;    // the image the last update chose

    const char* held_item() const override { return "icon image array"; }
};

extern const ElementKindRow& icon_kind;

}  // namespace panelhost
