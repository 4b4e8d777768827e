// The threads a module leaves behind: those of the process that began in the module's code.
// Once its code is unloaded, such a thread would run on into unmapped memory, or into
// whatever is loaded there next. None began there before the module loaded: nothing was
// mapped there, or a module whose threads were ended at its unload.
#pragma once

#include <cstddef>

#include "base/loaded_modules.h"

namespace panelhost {

// Ends every thread of the process that began in `image`; returns how many it ended.
std::size_t end_threads_left(AddressRange image);

}  // namespace panelhost
