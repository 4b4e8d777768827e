// The fields of the host's records by name, offset and size, so that a test comparing two
// records can say which field differs and what it holds.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "host_records.h"

namespace gaugetest {

struct RecordField {
    const char* name;  // "header.position.x", "tokens[1].id"
    std::size_t offset;
    std::size_t size;
    std::string (*text)(const unsigned char* bytes);  // the value as the field's type reads it
};

// Every field of the record, in the order of its declaration; defined for the records that
// the tests compare whole.
template <class Record>
std::span<const RecordField> record_fields();

template <> std::span<const RecordField> record_fields<GAUGESLINKAGE>();
template <> std::span<const RecordField> record_fields<GAUGEHDR>();
template <> std::span<const RecordField> record_fields<ELEMENT_STATIC_IMAGE>();
template <> std::span<const RecordField> record_fields<ELEMENT_ICON>();
template <> std::span<const RecordField> record_fields<ELEMENT_SLIDER>();
template <> std::span<const RecordField> record_fields<ELEMENT_NEEDLE>();
template <> std::span<const RecordField> record_fields<ELEMENT_STRING>();

}  // namespace gaugetest
