// What one field of a record must hold, named by its raw offset: a row of the layout tests'
// tables. A failing row names its record and field and says what it got and what it expected.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host_abi.h"
#include "raw_module.h"

namespace layout {

// An integer of 1, 2, 4 or 8 bytes; a signed value is given as its two's complement.
struct Bytes {
    std::uint32_t width;
    std::uint64_t value;
};
// A 64-bit float, compared bit for bit (0.0 is not -0.0).
struct Float {
    double value;
};
// A zero-terminated text in a field of `size` bytes, zero after the text.
struct Text {
    std::string_view text;
    std::uint32_t size;
};
// A function of the module's own: not null, in a section of the module that holds code.
struct Code {};
// The module's own gauge header.
struct OwnGaugeHeader {};

struct FailurePair {
    std::uint32_t system;
    std::uint32_t action;
};
// A failure list holding these pairs, the closing (0, 0) included.
struct FailureList {
    std::span<const FailurePair> pairs;
};

struct ScalePoint {
    std::int32_t x;
    std::int32_t y;
    double value;
};
// A nonlinearity table of these points, each with its angle left 0.0 for the host.
struct Nonlinearity {
    std::span<const ScalePoint> points;
};

using Expectation = std::variant<Bytes, Float, Text, Code, OwnGaugeHeader, FailureList, Nonlinearity>;

struct Field {
    std::string what;
    abi::Offset offset;
    Expectation expected;
};

// How many bytes of the record a field covers.
std::uint32_t width(const Field& field);

// What differs between the field in `record` and its expectation, one line each.
std::vector<std::string> field_differences(const RawModule& module, RawRecord record, const Field& field);

// Row builders, for tables that read like the records.
Field u8(std::string what, abi::Offset at, std::uint8_t value);
Field u16(std::string what, abi::Offset at, std::uint16_t value);
Field u32(std::string what, abi::Offset at, std::uint32_t value);
Field i32(std::string what, abi::Offset at, std::int32_t value);
Field f64(std::string what, abi::Offset at, double value);
// A field of `width_bytes` that the module leaves zero: a null pointer, or a field of the host's.
Field zero(std::string what, abi::Offset at, std::uint32_t width_bytes = 4);
Field code(std::string what, abi::Offset at);

}  // namespace layout
