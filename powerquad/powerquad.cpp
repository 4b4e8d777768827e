// Lever quadrant: the power, prop and condition levers, each moved up its slot by its token;
// a left drag in a lever's column turns the pointer's height into a lever value and sends it
// with that lever's key event. The gauge keeps no lever state.
#include "gauge_module.h"

namespace {

std::int32_t HOST_CALL power_lever(PIXPOINT* point, std::uint32_t mouse_flags);
std::int32_t HOST_CALL prop_lever(PIXPOINT* point, std::uint32_t mouse_flags);
std::int32_t HOST_CALL condition_lever(PIXPOINT* point, std::uint32_t mouse_flags);

// Pixels per unit of token value, negative to move up: a full travel of 16384 lifts the
// levers by exactly 166, 135 and 115 pixels.
constexpr double power_scale = -166.0 / 16384;
constexpr double prop_scale = -135.0 / 16384;
constexpr double condition_scale = -115.0 / 16384;
static_assert(power_scale == -0.0101318359375);
static_assert(prop_scale == -0.00823974609375);
static_assert(condition_scale == -0.00701904296875);

// A lever moves only vertically, by its token; the horizontal axis is token 0 at scale 0.
constexpr ELEMENT_SLIDER lever(std::int32_t bitmap, PIXPOINT position, std::uint32_t token, double y_scale) {
    return {
        .header = {.element_type = ElementKind::slider,
                   .resource_id = bitmap,
                   .position = position,
                   .gauge_header = &gauge::header,
                   .image_flags = image_flag::transparent | image_flag::erase},
        .x_token = {.id = 0},
        .x_scale = 0.0,
        .y_token = {.id = token},
        .y_scale = y_scale,
    };
}

constinit ELEMENT_SLIDER power = lever(0x2000, {27, 192}, 128, power_scale);
constinit ELEMENT_SLIDER prop = lever(0x3000, {143, 161}, 129, prop_scale);
constinit ELEMENT_SLIDER condition = lever(0x4000, {228, 161}, 130, condition_scale);

constinit ELEMENT_HEADER* root_children[] = {&power.header, &prop.header, &condition.header, nullptr};

}  // namespace

constinit GAUGEHDR gauge::header = frame::gauge_header("quadlevers");

constinit ELEMENT_STATIC_IMAGE gauge::root = frame::background(root_children);

// One column per lever over the gauge's full height, each with its tooltip; the drag child
// covers its column exactly. Between the columns only the outer parent answers.
constinit MOUSERECT gauge::mouse_areas[] = {
    {.kind = MouseAreaKind::parent, .cursor = Cursor::none},
    {.kind = MouseAreaKind::parent, .x = 37, .y = 0, .width = 100, .height = 318, .cursor = Cursor::none,
     .help_id = 0xa814},
    {.kind = MouseAreaKind::child, .x = 0, .y = 0, .width = 100, .height = 318, .cursor = Cursor::hand,
     .mouse_flags = mouse_flag::left_drag, .mouse_function = power_lever},
    frame::end_of_parent,
    {.kind = MouseAreaKind::parent, .x = 158, .y = 0, .width = 50, .height = 318, .cursor = Cursor::none,
     .help_id = 0xad04},
    {.kind = MouseAreaKind::child, .x = 0, .y = 0, .width = 50, .height = 318, .cursor = Cursor::hand,
     .mouse_flags = mouse_flag::left_drag, .mouse_function = prop_lever},
    frame::end_of_parent,
    {.kind = MouseAreaKind::parent, .x = 233, .y = 0, .width = 50, .height = 318, .cursor = Cursor::none,
     .help_id = 0xad05},
    {.kind = MouseAreaKind::child, .x = 0, .y = 0, .width = 50, .height = 318, .cursor = Cursor::hand,
     .mouse_flags = mouse_flag::left_drag, .mouse_function = condition_lever},
    frame::end_of_parent,
    frame::end_of_parent,
    frame::end_of_list,
};

namespace {

constexpr double top_value = 16384;
constexpr double no_lower_bound = -2147483648.0;

// The lever value for the pointer's row: 16384 per `share` of the plate's height (as the
// host's image record gives it at this call) that the pointer lies above the bottom edge,
// truncated and held within [lowest, 16384]. The product is formed in double, where it is
// exact for every 32-bit y and height, so no pointer wraps around; the infinities and the
// NaN of a height of 0 give defined values too.
std::int32_t lever_value(const PIXPOINT* point, double share, double lowest) {
    const std::int32_t height_px = gauge::root.image.final->dim.y;
    const double quotient = (static_cast<double>(height_px) - point->y) * top_value / (height_px * share);
    return frame::truncate_within(quotient, lowest, top_value);
}

// The three lever mouse functions: the host passes the pointer and the mouse flags; each
// sends its lever's value with its key event and returns 0. The power lever's range spans
// the lower nine tenths of the column and goes down to -4096.
std::int32_t HOST_CALL power_lever(PIXPOINT* point, std::uint32_t) {
    frame::trigger_key_event(0x1011c, lever_value(point, 0.9, -4096));
    return 0;
}

std::int32_t HOST_CALL prop_lever(PIXPOINT* point, std::uint32_t) {
    frame::trigger_key_event(0x10183, lever_value(point, 1.0, no_lower_bound));
    return 0;
}

std::int32_t HOST_CALL condition_lever(PIXPOINT* point, std::uint32_t) {
    frame::trigger_key_event(0x1017f, lever_value(point, 1.0, no_lower_bound));
    return 0;
}

}  // namespace
