// Inputs for the property tests, drawn from a fixed seed so that a failure repeats. Each kind
// mixes uniform raw bits, which reach every bit pattern, with the values where the gauges'
// behaviour turns (zeros, the scale's ends, infinities, NaNs, subnormals, the ends of the
// 32-bit range) and their nearest neighbours, which raw bits would almost never hit.
#pragma once

#include <cstdint>
#include <random>

#include "host_records.h"

namespace reliability {

class GeneratedInputs {
  public:
    explicit GeneratedInputs(std::uint64_t seed) : random_(seed) {}

    // An 8-byte token value: a 64-bit float, or a 32-bit integer in the low half.
    TOKEN_VALUE token_value();
    double number() { return token_value().number; }
    // A pointer coordinate anywhere in the 32-bit range, often near a gauge.
    std::int32_t coordinate();
    // A background height: 0, a gauge's own, or anything in the 32-bit range.
    std::int32_t height();
    std::uint32_t word() { return static_cast<std::uint32_t>(random_()); }

  private:
    std::uint64_t below(std::uint64_t bound) { return random_() % bound; }
    std::mt19937_64 random_;
};

}  // namespace reliability
