// The one conversion of a double to a whole number, shared by the modules and the host: a
// double that does not fit the integer it is converted to is undefined behaviour, so every
// conversion holds its value within the target's range first.
#pragma once

#include <cstdint>

namespace frame {

// Truncates toward zero and holds the result within [lowest, highest], two whole numbers in
// the signed 32-bit range. Holding first gives the same result as truncating first, and
// keeps the conversion defined for every input: a NaN gives 0.
constexpr std::int32_t truncate_within(double value, double lowest, double highest) {
    if (value != value) return 0;
    if (value > highest) value = highest;
    if (value < lowest) value = lowest;
    return static_cast<std::int32_t>(value);
}

}  // namespace frame
