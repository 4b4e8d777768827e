// Fuzz target: a mouse function, given every pointer position in the 32-bit range, any mouse
// flags, any background size in the root's image record (a height of 0 included), any value
// stored in the icons' token records and any result of the key event service.
#include <cstdint>
#include <cstring>

#include "fuzz_input.h"
#include "gauge_contracts.h"
#include "recording_services.h"
#include "target_function.h"

namespace {

struct Input {
    PIXPOINT point;
    std::uint32_t mouse_flags;
    PIXPOINT background_px;  // width, height
    TOKEN_VALUE stored;
    std::uint32_t service_result;
};

// The role the contracts give this function; stops the program when the build named it
// otherwise.
std::string_view contract_role() {
    const auto roles = gaugetest::mouse_function_roles(fuzz::target::module_name);
    if (fuzz::target::function_index >= roles.size() || roles[fuzz::target::function_index] != fuzz::target::role) {
        fuzz::violated("the contracts know no mouse function of this role at this place in the list");
    }
    return roles[fuzz::target::function_index];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const MOUSERECT& area = fuzz::target_record(fuzz::gauge_functions().mouse_children, "mouse functions");
    static const std::string_view role = contract_role();
    static IMAGE background{};
    static const bool ready = [] {
        ImportTable.services.table = &gaugetest::recording_services();
        gauge::root.image.final = &background;
        return true;
    }();
    (void)ready;

    const Input input = fuzz::decode<Input>(data, size);
    background.dim = input.background_px;
    for (ELEMENT_ICON* icon : fuzz::gauge_functions().icons) icon->token.value = input.stored;
    PIXPOINT point = input.point;

    gaugetest::begin_recorded_call(input.service_result);
    const std::int32_t result = area.mouse_function(&point, input.mouse_flags);

    const gaugetest::MouseCall call = {
        .point = input.point,
        .mouse_flags = input.mouse_flags,
        .background_height_px = input.background_px.y,
        .stored = input.stored,
        .service_result = input.service_result,
    };
    const gaugetest::MouseOutcome outcome = {
        .sent = gaugetest::recorded_key_events(),
        .other_service_calls = gaugetest::recorded_other_service_calls(),
        .result = result,
        .point_after = point,
    };
    fuzz::require(gaugetest::check_mouse_call(role, call, outcome));
    return 0;
}
