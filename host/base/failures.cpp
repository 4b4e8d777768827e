/*
 * Walks the list up to its terminating record, stopping early at the first failed do_not_draw
 * entry.
 */
#include "base/failures.h"

namespace panelhost {

bool Failures::hide(const FAILURE_RECORD* list) const {
    for (auto entry = list; entry && entry->system != FailureSystem::none; ++entry) {
        if (entry->action == FailureAction::do_not_draw && failed(entry->system)) return true;
    }
    return false;
}

}  // namespace panelhost
