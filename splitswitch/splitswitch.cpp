// Two-position selector: two lettered buttons, N and D, each sending the selector's event
// with its own value. The plate shows no state.
#include "gauge_module.h"

namespace {

std::int32_t HOST_CALL left_button(PIXPOINT* point, std::uint32_t mouse_flags);
std::int32_t HOST_CALL right_button(PIXPOINT* point, std::uint32_t mouse_flags);

}  // namespace

constinit GAUGEHDR gauge::header = frame::gauge_header("splitswitch");

constinit ELEMENT_STATIC_IMAGE gauge::root = frame::background(nullptr);

// The buttons hang directly in the outer parent, which carries the tooltip; the divider
// column 15 lies in neither.
constinit MOUSERECT gauge::mouse_areas[] = {
    {.kind = MouseAreaKind::parent, .cursor = Cursor::none, .help_id = 0xa106},
    {.kind = MouseAreaKind::child, .x = 0, .y = 0, .width = 15, .height = 29, .cursor = Cursor::down_arrow,
     .mouse_flags = mouse_flag::left_single, .mouse_function = left_button},
    {.kind = MouseAreaKind::child, .x = 16, .y = 0, .width = 15, .height = 29, .cursor = Cursor::up_arrow,
     .mouse_flags = mouse_flag::left_single, .mouse_function = right_button},
    frame::end_of_parent,
    frame::end_of_list,
};

namespace {

// Sends the selector's event with a button's value; the service's result is not used.
std::int32_t select_position(std::uint32_t value) {
    frame::trigger_key_event(0x101fc, value);
    return 0;
}

// Left and right button mouse functions: the point and flags are not used.
std::int32_t HOST_CALL left_button(PIXPOINT*, std::uint32_t) { return select_position(0); }
std::int32_t HOST_CALL right_button(PIXPOINT*, std::uint32_t) { return select_position(12); }

}  // namespace
