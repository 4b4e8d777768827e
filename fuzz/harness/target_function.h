// The record of this target's function, found through the module's own records as the host
// finds it.
#pragma once

#include <vector>

#include "check.h"
#include "gauge_functions.h"
#include "gauge_module.h"

namespace fuzz {

// The module's functions, walked once from its root element and its mouse-area list.
inline const gaugetest::GaugeFunctions& gauge_functions() {
    static const gaugetest::GaugeFunctions found = gaugetest::find_gauge_functions(gauge::root.header, gauge::mouse_areas);
    return found;
}

// This target's record among `found`; stops the program unless the module names as many
// functions of the kind as the build made targets for.
template <class Record>
Record& target_record(const std::vector<Record*>& found, const char* kind) {
    if (found.size() != target::function_count) {
        violated("the module names %zu %s, the fuzz build has targets for %zu: update fuzz/CMakeLists.txt",
                 found.size(), kind, target::function_count);
    }
    return *found[target::function_index];
}

// Stops the program when a check found the call broke its contract.
inline void require(const std::string& wrong) {
    if (!wrong.empty()) violated("%s", wrong.c_str());
}

}  // namespace fuzz
