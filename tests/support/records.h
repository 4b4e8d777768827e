// Comparing a module's records byte for byte with the records a test expects, so that every
// field the test does not name is checked to be zero as well.
#pragma once

#include <cstring>
#include <span>
#include <string>

#include "record_fields.h"

namespace gaugetest {

// A record whose every byte, padding included, is zero but for the fields the test then sets.
template <class Record>
Record zeroed() {
    Record record;
    std::memset(&record, 0, sizeof record);
    return record;
}

// Each field in which the two records' bytes differ, with what it holds in each
// ("header.position.x at 0x8: got 0x1b, expected 0x1c; ..."), padding by its offset; empty
// when the records are equal.
std::string differing_fields(std::span<const unsigned char> got, std::span<const unsigned char> expected,
                             std::span<const RecordField> fields);

template <class Record>
std::string differing_fields(const Record& got, const Record& expected) {
    return differing_fields({reinterpret_cast<const unsigned char*>(&got), sizeof got},
                            {reinterpret_cast<const unsigned char*>(&expected), sizeof expected},
                            record_fields<Record>());
}

}  // namespace gaugetest
