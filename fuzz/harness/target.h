// Which function of which module this fuzz target drives: set by the build, one target per
// function. The index counts the module's functions of the target's kind in the order the
// host finds them (element tree from the root, mouse-area list from its first entry).
#pragma once

#include <cstddef>

namespace fuzz::target {

inline constexpr const char* module_name = GAUGE_MODULE;
inline constexpr const char* role = GAUGE_FUNCTION_ROLE;
inline constexpr std::size_t function_index = GAUGE_FUNCTION_INDEX;
inline constexpr std::size_t function_count = GAUGE_FUNCTION_COUNT;

}  // namespace fuzz::target
