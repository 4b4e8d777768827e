// How GoogleTest prints the host's journal entries in a failure: as the journal reads.
#pragma once

#include <ostream>

#include "journal.h"
#include "text_format.h"

namespace panelhost {

inline void PrintTo(const ServiceCall& call, std::ostream* out) { *out << describe(call); }

inline void PrintTo(const KeyEvent& event, std::ostream* out) {
    *out << "key event " << hex(event.event) << " value " << event.value
         << (event.source == KeySource::mouse_area ? " from a mouse area" : " from the module");
}

}  // namespace panelhost
