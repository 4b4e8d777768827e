// A module's mouse-area list compared entry by entry with the list a test expects.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host_records.h"

namespace gaugetest {

// An entry as a test expects it: every field by value, but of the mouse function only
// whether there is one (its address is the module's). The last word is always zero.
struct AreaEntry {
    MouseAreaKind kind;
    std::int32_t x, y, width, height;
    Cursor cursor;
    std::uint32_t help_id;
    std::uint32_t mouse_flags;
    std::uint32_t event_id;
    bool calls_function;
};

// What differs, one line per field ("entry 1: help_id 0x0, expected 0xab30"); empty when
// the list's first entries are the expected ones. The expected list ends with its end of
// list, so a list that matches it is the whole list.
std::vector<std::string> mouse_entry_differences(const MOUSERECT* list, std::span<const AreaEntry> expected);

}  // namespace gaugetest
