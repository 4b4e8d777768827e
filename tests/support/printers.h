// How GoogleTest prints the host's journal entries and pixels in a failure: as the journal
// reads, and as (r, g, b, a).
#pragma once

#include <ostream>

#include "load/dib.h"
#include "base/journal.h"
#include "base/text_format.h"

namespace panelhost {

inline void PrintTo(const ServiceCall& call, std::ostream* out) { *out << describe(call); }

inline void PrintTo(const KeyEvent& event, std::ostream* out) {
    *out << "key event " << hex(event.event) << " value " << event.value
         << (event.source == KeySource::mouse_area ? " from a mouse area" : " from the module");
}

inline void PrintTo(const Rgba& pixel, std::ostream* out) {
    *out << "(" << int{pixel.r} << ", " << int{pixel.g} << ", " << int{pixel.b} << ", " << int{pixel.a} << ")";
}

}  // namespace panelhost
