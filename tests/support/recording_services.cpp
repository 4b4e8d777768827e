/*
 * Keeps one set of recordings for the whole program: trigger_key_event appends to `sent` and
 * returns `answer`, while other_service only counts. begin_recorded_call resets all three, so it
 * has to run before each call a test wants to judge on its own. Nothing here locks, so calls must
 * come from one thread at a time.
 */
#include "recording_services.h"

#include <vector>

namespace gaugetest {

namespace {

std::vector<SentKeyEvent> sent;
std::size_t other_calls = 0;
std::uint32_t answer = 0;

std::uint32_t HOST_CALL trigger_key_event(std::uint32_t event, std::uint32_t value) {
    sent.push_back({event, value});
    return answer;
}

// Instantiated with each slot's parameter list, so that the function's type matches the slot
// exactly; the arguments are ignored.
template <class... Arguments>
std::uint32_t HOST_CALL other_service(Arguments...) {
    ++other_calls;
    return 0;
}

// Slot by slot: only the key event service may be reached from a gauge's own functions.
constinit PANELS services = {
    .element_list_query = other_service<ELEMENT_HEADER*>,
    .element_list_install = other_service<ELEMENT_HEADER*, void*>,
    .element_list_initialize = other_service<ELEMENT_HEADER*>,
    .element_list_update = other_service<ELEMENT_HEADER*>,
    .element_list_generate = other_service<ELEMENT_HEADER*, std::uint32_t>,
    .element_list_plot = other_service<ELEMENT_HEADER*>,
    .element_list_erase = nullptr,
    .element_list_kill = other_service<ELEMENT_HEADER*>,
    .mouse_list_install = other_service<MOUSERECT*, GAUGEHDR*, PIXPOINT*>,
    .mouse_list_register = other_service<MOUSERECT*, GAUGEHDR*>,
    .mouse_list_unregister = other_service<MOUSERECT*, GAUGEHDR*>,
    .panel_window_service = nullptr,
    .trigger_key_event = trigger_key_event,
};

}  // namespace

PANELS& recording_services() { return services; }

void begin_recorded_call(std::uint32_t service_result) {
    sent.clear();
    other_calls = 0;
    answer = service_result;
}

// A view into `sent`: a further key event or begin_recorded_call can invalidate it, so read or
// copy it first.
std::span<const SentKeyEvent> recorded_key_events() { return sent; }
std::size_t recorded_other_service_calls() { return other_calls; }

}  // namespace gaugetest
