// Comparing a module's records byte for byte with the records a test expects, so that every
// field the test does not name is checked to be zero as well.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "text_format.h"

namespace gaugetest {

// A record whose every byte, padding included, is zero but for the fields the test then sets.
template <class Record>
Record zeroed() {
    Record record;
    std::memset(&record, 0, sizeof record);
    return record;
}

// The byte offsets at which two records differ ("0x30, 0x31"); empty when they are equal.
template <class Record>
std::string differing_offsets(const Record& got, const Record& expected) {
    std::string offsets;
    const auto* a = reinterpret_cast<const unsigned char*>(&got);
    const auto* b = reinterpret_cast<const unsigned char*>(&expected);
    for (std::size_t i = 0; i < sizeof(Record); ++i) {
        if (a[i] != b[i]) offsets += (offsets.empty() ? "" : ", ") + panelhost::hex(i);
    }
    return offsets;
}

}  // namespace gaugetest
