// Fuzz target: a needle's update callback, given every 8-byte token value.
#include <cstdint>

#include "fuzz_input.h"
#include "gauge_contracts.h"
#include "target_function.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ELEMENT_NEEDLE& needle = fuzz::target_record(fuzz::gauge_functions().needles, "needle update callbacks");

    needle.token.value = fuzz::decode<TOKEN_VALUE>(data, size);
    // Copied before the call, so that the check compares the result with the token as it was
    // filled, even if the callback writes through the pointer it is given.
    const MODULE_VAR filled = needle.token;
    const double knots = needle.update_callback(&needle.token);
    fuzz::require(gaugetest::check_needle_update(needle, filled, knots));
    return 0;
}
