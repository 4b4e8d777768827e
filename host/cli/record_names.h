// The host's numbers in the words gaugehost prints them in.
#pragma once

#include "host_records.h"

namespace gaugehost {

const char* area_kind_name(MouseAreaKind kind);  // "parent", "child", "end of parent", ...
const char* cursor_name(Cursor cursor);          // "none", "hand", "up arrow", ...

}  // namespace gaugehost
