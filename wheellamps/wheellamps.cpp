// Gear position lamps: three lamps, dark, green or striped by their gear-extension tokens,
// not drawn while the panel electrics have failed; a click sends the gear event.
#include "gauge_module.h"

namespace {

// Builds the gauge as constant-initialized records that point to one another: the root leads to a
// null-ended child list, and each child is an icon with its own token and callback. The callbacks
// pass the token's number to lamp_image, whose result selects the icon's image. They are declared
// here because the icons take their addresses before the definitions at the end.
double HOST_CALL top_lamp(MODULE_VAR* token);
double HOST_CALL lower_left_lamp(MODULE_VAR* token);
double HOST_CALL lower_right_lamp(MODULE_VAR* token);

constinit const FAILURE_RECORD lamp_failures[] = {
    {FailureSystem::panel_electrics, FailureAction::do_not_draw},
    {FailureSystem::none, FailureAction::none},
};

constexpr std::uint32_t lamp_flags = image_flag::transparent | image_flag::erase | image_flag::bright;

constexpr ELEMENT_ICON lamp(std::int32_t first_bitmap, PIXPOINT position, std::uint32_t token,
                            UpdateCallback callback) {
    return {
        .header = {.element_type = ElementKind::icon,
                   .resource_id = first_bitmap,
                   .position = position,
                   .gauge_header = &gauge::header,
                   .failure_record = lamp_failures,
                   .image_flags = lamp_flags},
        .token = {.id = token},
        .update_callback = callback,
        .number_of_images = 3,
    };
}

// Each position places the 30 by 30 bitmaps from art.cpp over the housing: the striped bar starts
// at (3, 3) in its bitmap, so here it lands at (22, 5), the corner of the top lamp's window.
constinit ELEMENT_ICON top = lamp(0x2000, {19, 2}, 332, top_lamp);
constinit ELEMENT_ICON lower_left = lamp(0x3000, {2, 35}, 333, lower_left_lamp);
constinit ELEMENT_ICON lower_right = lamp(0x4000, {35, 35}, 334, lower_right_lamp);

constinit ELEMENT_HEADER* root_children[] = {&top.header, &lower_left.header, &lower_right.header, nullptr};

}  // namespace

constinit GAUGEHDR gauge::header = frame::gauge_header("wheellamps");

constinit ELEMENT_STATIC_IMAGE gauge::root = frame::background(root_children);

constinit MOUSERECT gauge::mouse_areas[] = {
    {.kind = MouseAreaKind::parent, .cursor = Cursor::none},
    {.kind = MouseAreaKind::parent, .x = 0, .y = 0, .width = 67, .height = 68, .cursor = Cursor::none,
     .help_id = 0xa014},
    {.kind = MouseAreaKind::child, .x = 1, .y = 1, .width = 65, .height = 66, .cursor = Cursor::hand,
     .mouse_flags = mouse_flag::left_single, .event_id = 0x10022},
    frame::end_of_parent,
    frame::end_of_parent,
    frame::end_of_list,
};

namespace {

// Image 1 (nothing) at 0 or -0 and for a NaN, image 0 (green) at exactly 16383, else
// image 2 (stripes): gear retracted, extended, in transit.
double lamp_image(double extension) {
    // This test has to come first: a NaN compares unequal to 16383 and would otherwise end up as
    // stripes.
    if (frame::equal_or_unordered(extension, 0.0)) return 1.0;
    if (extension == 16383.0) return 0.0;
    return 2.0;
}

// The three bodies are alike but stay separate functions, since records_test.cpp requires a
// different callback address for each lamp.
double HOST_CALL top_lamp(MODULE_VAR* token) { return lamp_image(token->value.number); }
double HOST_CALL lower_left_lamp(MODULE_VAR* token) { return lamp_image(token->value.number); }
double HOST_CALL lower_right_lamp(MODULE_VAR* token) { return lamp_image(token->value.number); }

}  // namespace
