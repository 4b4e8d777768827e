// How GoogleTest prints the host's journal entries, pixels and points in a failure: as the
// journal reads, as (r, g, b, a) and as (x, y); and points compared whole.
#pragma once

#include <ostream>

#include "host_records.h"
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

inline bool operator==(const PIXPOINT& a, const PIXPOINT& b) { return a.x == b.x && a.y == b.y; }
inline void PrintTo(const PIXPOINT& point, std::ostream* out) { *out << "(" << point.x << ", " << point.y << ")"; }
