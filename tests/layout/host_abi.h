// The byte offsets and sizes of the host's records as the 32-bit host reads them, packed to
// 4 bytes, written down as plain numbers. They are kept apart from the frame's declarations
// on purpose: the layout tests read the built modules at these offsets, so a record that the
// compiler lays out otherwise shows up as wrong values instead of passing through the same
// declarations unseen.
#pragma once

#include <cstdint>

namespace layout::abi {

using Offset = std::uint32_t;

namespace linkage {
inline constexpr Offset gauge_list = 0x18;  // null-ended gauge-header pointers, inside the record
}

namespace import_table {
inline constexpr Offset services = 0x04;  // the host's services table
}

namespace gauge_header {
inline constexpr Offset version = 0x00;
inline constexpr Offset name = 0x04;
inline constexpr Offset element_list = 0x08;
inline constexpr Offset install_routine = 0x10;
inline constexpr Offset size_x_mm = 0x2C;
}  // namespace gauge_header

namespace point {
inline constexpr Offset x = 0x00;
inline constexpr Offset y = 0x04;
}  // namespace point

// The common header of every element.
namespace element {
inline constexpr Offset kind = 0x00;
inline constexpr Offset bitmap = 0x04;
inline constexpr Offset position = 0x08;
inline constexpr Offset previous_position = 0x10;
inline constexpr Offset reference = 0x18;
inline constexpr Offset gauge_header = 0x20;
inline constexpr Offset previous_element = 0x24;
inline constexpr Offset next_list = 0x28;
inline constexpr Offset failure_list = 0x2C;
inline constexpr Offset image_flags = 0x30;
inline constexpr Offset special_instrumentation = 0x34;
inline constexpr Offset reserved = 0x38;
}  // namespace element

// A token record, MODULE_VAR.
namespace token {
inline constexpr Offset id = 0x00;
inline constexpr Offset var_ptr = 0x04;
inline constexpr Offset var_type = 0x08;
inline constexpr Offset value = 0x0C;
inline constexpr Offset previous = 0x14;
inline constexpr Offset size = 0x1C;
}  // namespace token

namespace static_image {
inline constexpr Offset image = 0x3C;
inline constexpr Offset size = 0x50;
}  // namespace static_image

namespace icon {
inline constexpr Offset token = 0x3C;
inline constexpr Offset update_callback = 0x58;
inline constexpr Offset switch_type = 0x5C;
inline constexpr Offset switch_count = 0x60;
inline constexpr Offset scale = 0x64;
inline constexpr Offset offset = 0x6C;
inline constexpr Offset number_of_images = 0x70;
inline constexpr Offset current_image = 0x74;
inline constexpr Offset target_image = 0x78;
inline constexpr Offset image_sets = 0x7C;
inline constexpr Offset size = 0x84;
}  // namespace icon

namespace slider {
inline constexpr Offset x_token = 0x3C;
inline constexpr Offset x_callback = 0x58;
inline constexpr Offset x_scale = 0x5C;
inline constexpr Offset y_token = 0x64;
inline constexpr Offset y_callback = 0x80;
inline constexpr Offset y_scale = 0x84;
inline constexpr Offset image = 0x8C;
inline constexpr Offset size = 0xA0;
}  // namespace slider

namespace needle {
inline constexpr Offset token = 0x3C;
inline constexpr Offset update_callback = 0x58;
inline constexpr Offset unused_callbacks = 0x5C;  // three, null
inline constexpr Offset nonlinearity = 0x70;
inline constexpr Offset entries = 0x74;
inline constexpr Offset max_turn_degrees = 0x78;
inline constexpr Offset goal_value = 0x7C;
inline constexpr Offset goal_angle = 0x84;
inline constexpr Offset angle = 0x8C;
inline constexpr Offset image = 0xBC;
inline constexpr Offset size = 0xD8;
}  // namespace needle

namespace nonlinearity {
inline constexpr Offset point = 0x00;
inline constexpr Offset value = 0x08;
inline constexpr Offset angle = 0x10;
inline constexpr Offset size = 0x18;
}  // namespace nonlinearity

namespace failure {
inline constexpr Offset system = 0x00;
inline constexpr Offset action = 0x04;
inline constexpr Offset size = 0x08;
}  // namespace failure

namespace string_element {
inline constexpr Offset tokens = 0x3C;  // three token records
inline constexpr Offset saved_values = 0x90;
inline constexpr Offset token_callbacks = 0xA8;  // three, null
inline constexpr Offset readout_callback = 0xB4;
inline constexpr Offset text = 0xB8;
inline constexpr Offset old_text = 0xBC;
inline constexpr Offset box = 0xC0;
inline constexpr Offset text_colour = 0xD0;
inline constexpr Offset background_colour = 0xD4;
inline constexpr Offset highlight_colour = 0xD8;
inline constexpr Offset font_face = 0xF8;
inline constexpr Offset font_face_size = 32;
inline constexpr Offset font_weight = 0x118;
inline constexpr Offset char_set = 0x11C;
inline constexpr Offset draw_text_flags = 0x120;
inline constexpr Offset characters = 0x124;
inline constexpr Offset size = 0x134;
}  // namespace string_element

namespace mouse_area {
inline constexpr Offset kind = 0x00;
inline constexpr Offset x = 0x04;
inline constexpr Offset y = 0x08;
inline constexpr Offset width = 0x0C;
inline constexpr Offset height = 0x10;
inline constexpr Offset cursor = 0x14;
inline constexpr Offset help_id = 0x18;
inline constexpr Offset mouse_flags = 0x1C;
inline constexpr Offset key_event = 0x20;
inline constexpr Offset mouse_function = 0x24;
inline constexpr Offset last_word = 0x28;
inline constexpr Offset size = 0x2C;
}  // namespace mouse_area

// The host's image record: its size, width then height, one word in.
namespace image {
inline constexpr Offset size = 0x04;
}

// The host services table: the slots the install routine calls.
namespace services {
inline constexpr Offset element_list_install = 0x64;
inline constexpr Offset mouse_list_install = 0x80;
inline constexpr Offset mouse_list_register = 0x84;
inline constexpr Offset size = 0x94;
}  // namespace services

namespace kind {
inline constexpr std::uint32_t static_image = 0;
inline constexpr std::uint32_t needle = 1;
inline constexpr std::uint32_t string = 2;
inline constexpr std::uint32_t slider = 3;
inline constexpr std::uint32_t icon = 4;
}  // namespace kind

namespace area_kind {
inline constexpr std::uint32_t end_of_list = 0;
inline constexpr std::uint32_t parent = 1;
inline constexpr std::uint32_t child = 2;
inline constexpr std::uint32_t end_of_parent = 3;
}  // namespace area_kind

}  // namespace layout::abi
