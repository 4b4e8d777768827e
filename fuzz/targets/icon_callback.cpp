// Fuzz target: an icon's update callback, given every 8-byte token value.
#include <cstdint>

#include "fuzz_input.h"
#include "gauge_contracts.h"
#include "target_function.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ELEMENT_ICON& icon = fuzz::target_record(fuzz::gauge_functions().icons, "icon update callbacks");

    icon.token.value = fuzz::decode<TOKEN_VALUE>(data, size);
    const MODULE_VAR filled = icon.token;
    const double image = icon.update_callback(&icon.token);
    fuzz::require(gaugetest::check_icon_update(icon, filled, image));
    return 0;
}
