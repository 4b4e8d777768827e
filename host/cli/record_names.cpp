/*
 * Gives mouse-area kinds and cursors their fixed English words; the results are string literals,
 * so a caller can keep the pointer and need not free it.
 */
#include "record_names.h"

namespace gaugehost {

const char* area_kind_name(MouseAreaKind kind) {
    switch (kind) {
        case MouseAreaKind::parent: return "parent";
        case MouseAreaKind::child: return "child";
        case MouseAreaKind::end_of_parent: return "end of parent";
        case MouseAreaKind::end_of_list: return "end of list";
    }
    // Reached by a number that no enumerator names, which an enum can still hold after a cast.
    return "unknown";
}

const char* cursor_name(Cursor cursor) {
    switch (cursor) {
        case Cursor::none: return "none";
        case Cursor::normal: return "normal";
        case Cursor::up_arrow: return "up arrow";
        case Cursor::down_arrow: return "down arrow";
        case Cursor::left_arrow: return "left arrow";
        case Cursor::right_arrow: return "right arrow";
        case Cursor::hand: return "hand";
        case Cursor::crosshair: return "crosshair";
    }
    return "unknown";
}

}  // namespace gaugehost
