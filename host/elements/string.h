// The string element: its readout callback writes the text of the first token's value into
// the text buffer the host gives it at install, which is drawn with GDI in its box.
#pragma once

#include <memory>

#include "elements/element_kind.h"
#include "elements/text_buffer.h"

namespace panelhost {

struct StringState final : KindState {
    std::unique_ptr<TextBuffer> text;
    double readout_value = 0.0;  // the value last handed to the readout callback

    const char* held_item() const override { return "text buffer"; }
    bool intact() const override { return text->intact(); }
};

extern const ElementKindRow& string_kind;

}  // namespace panelhost
