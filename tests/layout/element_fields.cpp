/*
 * Turns the description of one gauge element into a flat list of expectations, each pairing a
 * named raw offset with the value that should be there. The kind-specific builders make the part
 * that differs between images, icons, sliders, needles and strings; that list travels in the
 * element's kind_fields and is joined to the common header fields when the full list is asked for.
 * Fields that the host fills in at run time are expected to be zero in the module as built. No
 * module is read here: the functions only describe what a reader should find.
 */
#include "element_fields.h"

#include <stdexcept>
#include <string>

namespace layout {

namespace {

// Takes the second list by value and moves its entries out, so callers can pass a temporary or a
// braced list.
void append(std::vector<Field>& fields, std::vector<Field> more) {
    fields.insert(fields.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// Coordinates are signed, so a point may lie left of or above its origin.
std::vector<Field> point_fields(const std::string& what, abi::Offset at, Point point) {
    return {i32(what + " x", at + abi::point::x, point.x), i32(what + " y", at + abi::point::y, point.y)};
}

// A token record: the module sets the token number; the value and all else are the host's.
std::vector<Field> token_record(const std::string& what, abi::Offset at, std::uint32_t id) {
    // The value and the previous value are eight bytes long, so that length is passed to have both
    // halves checked.
    return {
        u32(what + " id", at + abi::token::id, id),
        zero(what + " var_ptr", at + abi::token::var_ptr),
        zero(what + " var_type", at + abi::token::var_type),
        zero(what + " value", at + abi::token::value, 8),
        zero(what + " previous value", at + abi::token::previous, 8),
    };
}

// "token 2": the name of one of several like fields.
std::string numbered(std::string_view what, std::uint32_t index) {
    return std::string(what).append(" ").append(std::to_string(index));
}

// `count` pointer fields in a row, all null.
std::vector<Field> null_pointers(std::string_view what, abi::Offset at, std::uint32_t count) {
    // Pointers in these records are four bytes wide whatever the test program's own pointer size:
    // three of them are looked for at the start, start + 4 and start + 8.
    std::vector<Field> fields;
    for (std::uint32_t i = 0; i < count; ++i) fields.push_back(zero(numbered(what, i), at + 4 * i));
    return fields;
}

}  // namespace

// Gives the bytes a record of this kind takes up in the module. A new kind needs a case here as
// well as a builder for its fields.
abi::Offset record_size(const ExpectedElement& element) {
    switch (element.kind) {
        case abi::kind::static_image: return abi::static_image::size;
        case abi::kind::needle: return abi::needle::size;
        case abi::kind::string: return abi::string_element::size;
        case abi::kind::slider: return abi::slider::size;
        case abi::kind::icon: return abi::icon::size;
    }
    // An unknown kind stops the test with its number, as a guessed size would make later reads
    // land on the wrong bytes.
    throw std::invalid_argument("element kind " + std::to_string(element.kind));
}

// Lays down the header that every kind shares, then adds the element's own fields. Offsets count
// from the start of the record, so the order of the list affects only the order of reports.
std::vector<Field> expected_fields(const ExpectedElement& element) {
    using namespace abi::element;
    std::vector<Field> fields{
        u32("kind", kind, element.kind),
        i32("bitmap", bitmap, element.bitmap),
    };
    append(fields, point_fields("position", position, element.position));
    fields.push_back(zero("previous position", previous_position, 8));
    append(fields, point_fields("reference point", reference, element.reference));
    // The header's address differs from module to module, so a marker stands here in place of a
    // number.
    fields.push_back({"gauge header", gauge_header, OwnGaugeHeader{}});
    fields.push_back(zero("previous element", previous_element));
    // The next list is the tree walk's to check: it leads to the children the table names.
    fields.push_back(element.failures.empty() ? zero("failure list", failure_list)
                                              : Field{"failure list", failure_list, FailureList{element.failures}});
    fields.push_back(u32("image flags", image_flags, element.image_flags));
    fields.push_back(zero("special instrumentation", special_instrumentation));
    fields.push_back(zero("reserved", reserved));
    // Must come from the builder for the same kind as element.kind; nothing here checks that the
    // two match.
    append(fields, element.kind_fields);
    return fields;
}

std::vector<Field> static_image_fields() { return {zero("image field", abi::static_image::image)}; }

std::vector<Field> icon_fields(std::uint32_t token, std::uint32_t number_of_images) {
    using namespace abi::icon;
    // The parameter hides the offset of the same name that the using directive brings in, so the
    // offset is written in full. Without the prefix the token number would be taken as the offset.
    // The same holds for the other builders that do this.
    std::vector<Field> fields = token_record("token", abi::icon::token, token);
    append(fields, {
                       code("update callback", update_callback),
                       u32("switch type", switch_type, 0),
                       u32("switch count", switch_count, 0),
                       f64("scale", scale, 0.0),
                       i32("offset", offset, 0),
                       u32("number of images", abi::icon::number_of_images, number_of_images),
                       zero("current image", current_image),
                       zero("target image", target_image),
                       zero("image sets", image_sets),
                   });
    return fields;
}

// Describes a slider that moves along y only: the x side is expected blank, with token 0, no
// callback and scale 0.0. The y side has its token and scale but no callback either.
std::vector<Field> slider_fields(std::uint32_t y_token, double y_scale) {
    using namespace abi::slider;
    std::vector<Field> fields = token_record("x token", x_token, 0);
    append(fields, {zero("x callback", x_callback), f64("x scale", x_scale, 0.0)});
    append(fields, token_record("y token", abi::slider::y_token, y_token));
    append(fields, {
                       zero("y callback", y_callback),
                       f64("y scale", abi::slider::y_scale, y_scale),
                       zero("image field", image),
                   });
    return fields;
}

// The entry count is taken from the same scale as the table, so the two expectations cannot drift
// apart.
std::vector<Field> needle_fields(std::uint32_t token, std::span<const ScalePoint> scale, std::int32_t max_turn_degrees) {
    using namespace abi::needle;
    std::vector<Field> fields = token_record("token", abi::needle::token, token);
    fields.push_back(code("update callback", update_callback));
    // Three further callback pointers follow the update callback's expectation, and a needle here
    // must leave them null.
    append(fields, null_pointers("unused value function", unused_callbacks, 3));
    append(fields, {
                       {"nonlinearity table", nonlinearity, Nonlinearity{scale}},
                       u32("nonlinearity entries", entries, static_cast<std::uint32_t>(scale.size())),
                       i32("largest turn per update", abi::needle::max_turn_degrees, max_turn_degrees),
                       zero("goal value", goal_value, 8),
                       zero("goal angle", goal_angle, 8),
                       zero("angle", angle, 8),
                       zero("needle image field", image),
                   });
    return fields;
}

// A string element holds three token records, three saved values and three token callbacks, and
// one readout callback that makes its text. The token callbacks must be null and the readout
// callback present.
std::vector<Field> string_fields(const Readout& readout) {
    using namespace abi::string_element;
    std::vector<Field> fields;
    for (std::uint32_t i = 0; i < 3; ++i) {
        // Token records lie one whole record apart and the saved values eight bytes apart in an
        // array of their own: for i = 2 the offsets are tokens + 2 * abi::token::size and
        // saved_values + 16.
        append(fields, token_record(numbered("token", i), tokens + i * abi::token::size, readout.tokens[i]));
        fields.push_back(zero(numbered("saved value", i), saved_values + 8 * i, 8));
    }
    append(fields, null_pointers("token callback", token_callbacks, 3));
    append(fields, {code("readout callback", readout_callback), zero("text buffer", text), zero("old text", old_text)});
    append(fields, point_fields("box", box, readout.box));
    // The font face is text held inside the record, so its expectation also carries the room the
    // field has. The character set and the character count are narrower than their neighbours and
    // use u8 and u16, so that bytes beside them are not taken in.
    append(fields, {
                       u32("text colour", text_colour, readout.text_colour),
                       u32("background colour", background_colour, readout.background_colour),
                       u32("highlight colour", highlight_colour, readout.highlight_colour),
                       {"font face", font_face, Text{readout.font_face, font_face_size}},
                       u32("font weight", font_weight, readout.font_weight),
                       u8("character set", char_set, readout.char_set),
                       u32("DrawText flags", draw_text_flags, readout.draw_text_flags),
                       u16("character count", characters, readout.characters),
                   });
    return fields;
}

}  // namespace layout
