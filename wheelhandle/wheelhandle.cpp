// Gear handle: the handle stands at the top or the bottom of its slot as its token says; a
// click sends the gear event, whatever the handle's position.
#include "gauge_module.h"

namespace {

double HOST_CALL handle_position(MODULE_VAR* token);

// The knob images are 41 pixels wide over a 15-pixel slot: 15 columns stick out left of it.
constinit ELEMENT_ICON handle = {
    .header = {.element_type = ElementKind::icon,
               .resource_id = 0x2000,
               .position = {-15, 0},
               .gauge_header = &gauge::header,
               .image_flags = image_flag::transparent | image_flag::erase},
    .token = {.id = 331},
    .update_callback = handle_position,
    .number_of_images = 2,
};

constinit ELEMENT_HEADER* root_children[] = {&handle.header, nullptr};

}  // namespace

constinit GAUGEHDR gauge::header = frame::gauge_header("wheelhandle");

constinit ELEMENT_STATIC_IMAGE gauge::root = frame::background(root_children);

// The click area reaches right of and below the 15 x 75 slot, not left of it.
constinit MOUSERECT gauge::mouse_areas[] = {
    {.kind = MouseAreaKind::parent, .cursor = Cursor::none, .help_id = 0xab30},
    {.kind = MouseAreaKind::child, .x = 0, .y = 0, .width = 25, .height = 125, .cursor = Cursor::hand,
     .mouse_flags = mouse_flag::left_single, .event_id = 0x10022},
    frame::end_of_parent,
    frame::end_of_list,
};

namespace {

// Handle update callback: image 0 (knob up) for a token equal to 0, -0 included, or a NaN;
// image 1 (knob down) for every other value.
double HOST_CALL handle_position(MODULE_VAR* token) {
    return frame::equal_or_unordered(token->value.number, 0.0) ? 0.0 : 1.0;
}

}  // namespace
