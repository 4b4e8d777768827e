// The slider: its one bitmap moved from its position on each axis by the axis value (the
// axis callback's result, or else the token's value) times the axis scale.
#pragma once

#include "elements/element_kind.h"

namespace panelhost {

struct SliderState final : KindState {
    double x_value = 0.0;  // the axis values of the last update
    double y_value = 0.0;
};

// The top-left pixel of the slider's image: its position moved on each axis by the axis
// value times the axis scale, then times the drawing scale of that axis.
PIXPOINT slider_top_left(const ELEMENT_SLIDER& slider, double x_value, double y_value, Scale scale);

extern const ElementKindRow& slider_kind;

}  // namespace panelhost
