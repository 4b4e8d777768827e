// Start and fuel buttons: START sends its event; the FUEL button's bar shows token 307, and a
// click on FUEL sends one of two events by the value the host last stored for the bar.
#include "gauge_module.h"

namespace {

double HOST_CALL fuel_lamp(MODULE_VAR* token);
std::int32_t HOST_CALL fuel_button(PIXPOINT* point, std::uint32_t mouse_flags);

// The bar on the FUEL button, below its lettering. Without transparency its black image
// shows as a black bar.
constinit ELEMENT_ICON fuel_bar = {
    .header = {.element_type = ElementKind::icon,
               .resource_id = 0x2000,
               .position = {8, 53},
               .gauge_header = &gauge::header,
               .image_flags = image_flag::erase | image_flag::bright},
    .token = {.id = 307},
    .update_callback = fuel_lamp,
    .number_of_images = 2,
};

constinit ELEMENT_HEADER* root_children[] = {&fuel_bar.header, nullptr};

}  // namespace

constinit GAUGEHDR gauge::header = frame::gauge_header("ignitepanel");

constinit ELEMENT_STATIC_IMAGE gauge::root = frame::background(root_children);

// Each button has a parent of its own for its tooltip and a child that fills it; rows 31 to
// 36, between the two parents, answer nothing.
constinit MOUSERECT gauge::mouse_areas[] = {
    {.kind = MouseAreaKind::parent, .cursor = Cursor::none},
    {.kind = MouseAreaKind::parent, .x = 0, .y = 0, .width = 64, .height = 31, .cursor = Cursor::none,
     .help_id = 0xac01},
    {.kind = MouseAreaKind::child, .x = 0, .y = 0, .width = 64, .height = 31, .cursor = Cursor::hand,
     .mouse_flags = mouse_flag::left_single, .event_id = 0x102b0},
    frame::end_of_parent,
    {.kind = MouseAreaKind::parent, .x = 0, .y = 37, .width = 64, .height = 31, .cursor = Cursor::none,
     .help_id = 0xab27},
    {.kind = MouseAreaKind::child, .x = 0, .y = 0, .width = 64, .height = 31, .cursor = Cursor::hand,
     .mouse_flags = mouse_flag::left_single, .mouse_function = fuel_button},
    frame::end_of_parent,
    frame::end_of_parent,
    frame::end_of_list,
};

namespace {

// Fuel lamp update callback: tests the low 32 bits of the stored value as an integer;
// image 1 (green bar) when they are non-zero, else image 0 (black bar).
double HOST_CALL fuel_lamp(MODULE_VAR* token) { return token->value.low_int != 0 ? 1.0 : 0.0; }

// Fuel button mouse function: reads the bar's stored value, all eight bytes, as a 64-bit
// float; event 0x101a4 when it equals 0 (-0 and a NaN included), else 0x101a3. The point
// and flags are not used; the key event service's result is the function's own.
std::int32_t HOST_CALL fuel_button(PIXPOINT*, std::uint32_t) {
    const std::uint32_t event = frame::equal_or_unordered(fuel_bar.token.value.number, 0.0) ? 0x101a4 : 0x101a3;
    return static_cast<std::int32_t>(frame::trigger_key_event(event, 0));
}

}  // namespace
