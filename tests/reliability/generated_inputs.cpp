#include "generated_inputs.h"

#include <bit>
#include <iterator>
#include <limits>

namespace reliability {

namespace {

using limits = std::numeric_limits<double>;

const double special_numbers[] = {
    0.0, -0.0, 1.0, -1.0, 0.9, 16383.0, 16384.0, -4096.0, 330.0, 157.25,
    999.0, 999.99, 1000.0, -99.0, -99.5, -100.0, 7.9, -5.7,
    2147483647.0, 2147483648.0, -2147483648.0, -2147483649.0, 4294967296.0,
    limits::infinity(), -limits::infinity(), limits::max(), -limits::max(),
    limits::min(), -limits::min(), limits::denorm_min(), -limits::denorm_min(),
};

const std::uint64_t special_bits[] = {
    0x7ff8000000000000,  // the quiet NaN
    0xfff8000000000000,  // a negative quiet NaN
    0x7ff0000000000001,  // signalling NaNs
    0x7ff4000000000000,
    0xfff0000000000001,
    0x7fffffffffffffff,  // the NaN of all ones
    0x000fffffffffffff,  // the largest subnormal
    0x0000000100000000,  // a low half of zero under a non-zero high half
};

const std::int32_t special_coordinates[] = {
    0, -1, 1, 31, 32, 159, 317, 318, 319, 389, 390,
    131071, 131389, 131390, -131071,  // where a product by 16384 leaves the 32-bit range
    std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(),
};

}  // namespace

TOKEN_VALUE GeneratedInputs::token_value() {
    std::uint64_t bits = 0;
    switch (below(6)) {
    case 0:  // any bits at all
        bits = random_();
        break;
    case 1:
        bits = std::bit_cast<std::uint64_t>(special_numbers[below(std::size(special_numbers))]);
        break;
    case 2:
        bits = special_bits[below(std::size(special_bits))];
        break;
    case 3:  // a neighbour of a special number, a few units in the last place away
        bits = std::bit_cast<std::uint64_t>(special_numbers[below(std::size(special_numbers))]) + below(7) - 3;
        break;
    case 4:  // an ordinary value of the gauges' ranges
        bits = std::bit_cast<std::uint64_t>(std::uniform_real_distribution<double>(-5000.0, 20000.0)(random_));
        break;
    case 5:  // a 32-bit integer in the low half, the high half zero
        bits = random_() & 0xffffffff;
        break;
    }
    return std::bit_cast<TOKEN_VALUE>(bits);
}

std::int32_t GeneratedInputs::coordinate() {
    switch (below(3)) {
    case 0:
        return static_cast<std::int32_t>(random_());
    case 1:
    {  // a special coordinate or a neighbour of it, wrapping at the ends of the range
        const auto special = static_cast<std::uint32_t>(special_coordinates[below(std::size(special_coordinates))]);
        return static_cast<std::int32_t>(special + static_cast<std::uint32_t>(below(3)) - 1u);
    }
    default:
        return static_cast<std::int32_t>(below(2000)) - 600;
    }
}

std::int32_t GeneratedInputs::height() {
    switch (below(5)) {
    case 0:
        return 0;
    case 1:
        return 318;
    case 2:
        return 159;
    case 3:
        return static_cast<std::int32_t>(random_());
    default:
        return static_cast<std::int32_t>(below(4000)) + 1;
    }
}

}  // namespace reliability
