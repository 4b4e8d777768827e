/*
 * Describes the gauge records as tables of fields, so that code can go through a record's raw
 * bytes member by member. Each table entry, built by the FIELD macro, holds the member's name as
 * written, its offset, its size and a pointer to the field_text instance for its type. The group
 * macros spell out members that recur across records, and a record_fields specialisation per
 * record type strings them together. A reader adds the offset to the record's address and passes
 * the result to the entry's function to get text.
 */
#include "record_fields.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "base/text_format.h"

namespace gaugetest {

namespace {

// Turns the bytes of one member into text, in a form chosen at compile time from its type. It
// expects sizeof(Value) readable bytes. The signature is the same for every Value, which lets a
// table hold pointers to different instances side by side.
template <class Value>
std::string field_text(const unsigned char* bytes) {
    if constexpr (std::is_arithmetic_v<Value> || std::is_enum_v<Value> || std::is_pointer_v<Value>) {
        Value value;
        // Copied instead of read through a cast pointer, so the bytes need no particular alignment
        // and may come from a plain byte buffer.
        std::memcpy(&value, bytes, sizeof value);
        if constexpr (std::is_floating_point_v<Value>) {
            return panelhost::number(value);
        } else if constexpr (std::is_pointer_v<Value>) {
            // Shows the address itself and does not follow it, so null and dangling pointers can
            // be printed.
            return panelhost::hex(reinterpret_cast<std::uintptr_t>(value));
        } else if constexpr (std::is_enum_v<Value>) {
            // Made unsigned before printing, so a 32-bit enum value of -1 reads 0xffffffff.
            return panelhost::hex(static_cast<std::make_unsigned_t<std::underlying_type_t<Value>>>(value));
        } else {
            // Integers get the same treatment as enums. make_unsigned_t does not accept bool, so a
            // bool member listed with FIELD would not compile.
            return panelhost::hex(static_cast<std::make_unsigned_t<Value>>(value));
        }
    } else {
        // Text, arrays and token values: their bytes in memory order.
        std::string text = "bytes";
        // Two digits per byte, high half first: the bytes 0x41 0x0a give "bytes 41 0a". Nothing
        // stops at a zero byte, so what follows a text's terminator is shown as well.
        for (std::size_t i = 0; i < sizeof(Value); ++i) {
            static constexpr char digits[] = "0123456789abcdef";
            text += ' ';
            text += digits[bytes[i] >> 4];
            text += digits[bytes[i] & 0xf];
        }
        return text;
    }
}

}  // namespace

// Name, offset, size and formatter all derive from the one member expression, so they cannot
// disagree, and they follow the struct when a member moves or changes type. declval supplies the
// type without needing an object. remove_cvref_t matters for subscripts: the type of gauge_list[0]
// as an expression is a reference, which field_text could not copy into.
#define FIELD(Record, member)                                                                                      \
    RecordField {                                                                                                  \
        #member, offsetof(Record, member), sizeof(std::declval<Record&>().member),                                 \
            &field_text<std::remove_cvref_t<decltype(std::declval<Record&>().member)>>                             \
    }

// Splitting a point lets a difference name the coordinate, as in "header.position.x", instead of
// giving a run of bytes for both.
#define POINT_FIELDS(Record, point) FIELD(Record, point.x), FIELD(Record, point.y)

#define IMAGE_SET_FIELDS(Record, set) FIELD(Record, set.final), FIELD(Record, set.source)

// Lists a token's members singly, so its id and pointer read as numbers. The value and previous
// members are each one entry.
#define TOKEN_FIELDS(Record, token)                                                                                \
    FIELD(Record, token.id), FIELD(Record, token.var_ptr), FIELD(Record, token.var_type),                           \
        FIELD(Record, token.value), FIELD(Record, token.previous)

// Expects the record to name its common part header. The two tables for the linkage and the gauge
// header do not use it, as those records are listed member by member.
#define ELEMENT_HEADER_FIELDS(Record)                                                                              \
    FIELD(Record, header.element_type), FIELD(Record, header.resource_id), POINT_FIELDS(Record, header.position),   \
        POINT_FIELDS(Record, header.previous_position), POINT_FIELDS(Record, header.reference),                    \
        FIELD(Record, header.gauge_header), FIELD(Record, header.previous_element),                                \
        FIELD(Record, header.next_element), FIELD(Record, header.failure_record), FIELD(Record, header.image_flags), \
        FIELD(Record, header.special_instrumentation), FIELD(Record, header.reserved)

// A member without an entry is invisible to whoever goes through the table, so a member added to a
// record needs its FIELD here too. The same holds for the other specialisations.
template <>
std::span<const RecordField> record_fields<GAUGESLINKAGE>() {
    // The array must be static: the returned span merely points at it, and a local array would be
    // gone on return. It is built on the first call and then shared.
    static const RecordField fields[] = {
        FIELD(GAUGESLINKAGE, module_id), FIELD(GAUGESLINKAGE, module_init),   FIELD(GAUGESLINKAGE, module_deinit),
        FIELD(GAUGESLINKAGE, flags),     FIELD(GAUGESLINKAGE, priority),      FIELD(GAUGESLINKAGE, version),
        FIELD(GAUGESLINKAGE, gauge_list[0]), FIELD(GAUGESLINKAGE, gauge_list[1]),
    };
    return fields;
}

// The routine members are separate entries, so a wrong one is named. The position goes in as two
// coordinates.
template <>
std::span<const RecordField> record_fields<GAUGEHDR>() {
    static const RecordField fields[] = {
        FIELD(GAUGEHDR, gauge_header_version), FIELD(GAUGEHDR, gauge_name),         FIELD(GAUGEHDR, elements_list),
        FIELD(GAUGEHDR, query_routine),        FIELD(GAUGEHDR, install_routine),    FIELD(GAUGEHDR, initialize_routine),
        FIELD(GAUGEHDR, update_routine),       FIELD(GAUGEHDR, generate_routine),   FIELD(GAUGEHDR, draw_routine),
        FIELD(GAUGEHDR, kill_routine),         FIELD(GAUGEHDR, resource_file_handle), FIELD(GAUGEHDR, size_x_mm),
        FIELD(GAUGEHDR, size_y_mm),            FIELD(GAUGEHDR, x_adjust),           FIELD(GAUGEHDR, y_adjust),
        FIELD(GAUGEHDR, window),               FIELD(GAUGEHDR, panel_window_info),  POINT_FIELDS(GAUGEHDR, position),
    };
    return fields;
}

template <>
std::span<const RecordField> record_fields<ELEMENT_STATIC_IMAGE>() {
    // The common header's entries come first, then the image set's two, then the drawing handles
    // and buffers.
    static const RecordField fields[] = {
        ELEMENT_HEADER_FIELDS(ELEMENT_STATIC_IMAGE), IMAGE_SET_FIELDS(ELEMENT_STATIC_IMAGE, image),
        FIELD(ELEMENT_STATIC_IMAGE, save_buffer),    FIELD(ELEMENT_STATIC_IMAGE, device_context),
        FIELD(ELEMENT_STATIC_IMAGE, bitmap_handle),
    };
    return fields;
}

template <>
std::span<const RecordField> record_fields<ELEMENT_ICON>() {
    // image_sets is one entry here, unlike the single image set of a static image, which is split
    // into its final and source members.
    static const RecordField fields[] = {
        ELEMENT_HEADER_FIELDS(ELEMENT_ICON),   TOKEN_FIELDS(ELEMENT_ICON, token),  FIELD(ELEMENT_ICON, update_callback),
        FIELD(ELEMENT_ICON, switch_type),      FIELD(ELEMENT_ICON, switch_count),  FIELD(ELEMENT_ICON, scale),
        FIELD(ELEMENT_ICON, offset),           FIELD(ELEMENT_ICON, number_of_images), FIELD(ELEMENT_ICON, current_image),
        FIELD(ELEMENT_ICON, target_image),     FIELD(ELEMENT_ICON, image_sets),    FIELD(ELEMENT_ICON, save_buffer),
    };
    return fields;
}

template <>
std::span<const RecordField> record_fields<ELEMENT_SLIDER>() {
    // The x and y axes each have a token, a callback and a scale of their own, so TOKEN_FIELDS is
    // used twice and its names start with x_token or y_token.
    static const RecordField fields[] = {
        ELEMENT_HEADER_FIELDS(ELEMENT_SLIDER),  TOKEN_FIELDS(ELEMENT_SLIDER, x_token),
        FIELD(ELEMENT_SLIDER, x_callback),      FIELD(ELEMENT_SLIDER, x_scale),
        TOKEN_FIELDS(ELEMENT_SLIDER, y_token),  FIELD(ELEMENT_SLIDER, y_callback),
        FIELD(ELEMENT_SLIDER, y_scale),         IMAGE_SET_FIELDS(ELEMENT_SLIDER, image),
        POINT_FIELDS(ELEMENT_SLIDER, save_position), FIELD(ELEMENT_SLIDER, save_buffer),
    };
    return fields;
}

template <>
std::span<const RecordField> record_fields<ELEMENT_NEEDLE>() {
    // Array elements are listed one by one, because a whole array would print as bytes. The four
    // corners give eight entries, from "corners[0].x" to "corners[3].y".
    static const RecordField fields[] = {
        ELEMENT_HEADER_FIELDS(ELEMENT_NEEDLE),
        TOKEN_FIELDS(ELEMENT_NEEDLE, token),
        FIELD(ELEMENT_NEEDLE, update_callback),
        FIELD(ELEMENT_NEEDLE, unused_callbacks[0]),
        FIELD(ELEMENT_NEEDLE, unused_callbacks[1]),
        FIELD(ELEMENT_NEEDLE, unused_callbacks[2]),
        POINT_FIELDS(ELEMENT_NEEDLE, reference_host),
        FIELD(ELEMENT_NEEDLE, nonlinearity),
        FIELD(ELEMENT_NEEDLE, nonlinearity_entries),
        FIELD(ELEMENT_NEEDLE, max_degrees_per_tick),
        FIELD(ELEMENT_NEEDLE, goal_value),
        FIELD(ELEMENT_NEEDLE, goal_angle),
        FIELD(ELEMENT_NEEDLE, angle),
        POINT_FIELDS(ELEMENT_NEEDLE, old_reference),
        POINT_FIELDS(ELEMENT_NEEDLE, corners[0]),
        POINT_FIELDS(ELEMENT_NEEDLE, corners[1]),
        POINT_FIELDS(ELEMENT_NEEDLE, corners[2]),
        POINT_FIELDS(ELEMENT_NEEDLE, corners[3]),
        IMAGE_SET_FIELDS(ELEMENT_NEEDLE, needle_image),
        FIELD(ELEMENT_NEEDLE, texture_image),
        FIELD(ELEMENT_NEEDLE, texture_handle),
        FIELD(ELEMENT_NEEDLE, save_buffer),
        POINT_FIELDS(ELEMENT_NEEDLE, save_position),
    };
    return fields;
}

template <>
std::span<const RecordField> record_fields<ELEMENT_STRING>() {
    // The three tokens, their saved values and their callbacks are each listed by index, so a
    // difference points to one slot. text and old_text stay whole, with a single entry apiece.
    static const RecordField fields[] = {
        ELEMENT_HEADER_FIELDS(ELEMENT_STRING),
        TOKEN_FIELDS(ELEMENT_STRING, tokens[0]),
        TOKEN_FIELDS(ELEMENT_STRING, tokens[1]),
        TOKEN_FIELDS(ELEMENT_STRING, tokens[2]),
        FIELD(ELEMENT_STRING, saved_values[0]),
        FIELD(ELEMENT_STRING, saved_values[1]),
        FIELD(ELEMENT_STRING, saved_values[2]),
        FIELD(ELEMENT_STRING, token_callbacks[0]),
        FIELD(ELEMENT_STRING, token_callbacks[1]),
        FIELD(ELEMENT_STRING, token_callbacks[2]),
        FIELD(ELEMENT_STRING, readout_callback),
        FIELD(ELEMENT_STRING, text),
        FIELD(ELEMENT_STRING, old_text),
        POINT_FIELDS(ELEMENT_STRING, box),
        FIELD(ELEMENT_STRING, string_image),
        FIELD(ELEMENT_STRING, save_buffer),
        FIELD(ELEMENT_STRING, text_color),
        FIELD(ELEMENT_STRING, background_color),
        FIELD(ELEMENT_STRING, highlight_color),
        FIELD(ELEMENT_STRING, device_context),
        FIELD(ELEMENT_STRING, font),
        FIELD(ELEMENT_STRING, old_font),
        FIELD(ELEMENT_STRING, bitmap),
        FIELD(ELEMENT_STRING, old_bitmap),
        FIELD(ELEMENT_STRING, brush),
        FIELD(ELEMENT_STRING, old_brush),
        FIELD(ELEMENT_STRING, font_face),
        FIELD(ELEMENT_STRING, font_weight),
        FIELD(ELEMENT_STRING, char_set),
        FIELD(ELEMENT_STRING, draw_text_flags),
        FIELD(ELEMENT_STRING, max_characters),
        FIELD(ELEMENT_STRING, char_width),
        FIELD(ELEMENT_STRING, selection_start),
        FIELD(ELEMENT_STRING, selection_end),
        FIELD(ELEMENT_STRING, sequence),
        FIELD(ELEMENT_STRING, saved_sequence),
    };
    return fields;
}

}  // namespace gaugetest
