// The frame's declarations, which the modules are built from, put each field the layout tests
// read at the raw offset those tests read it at: the two readings of a record agree.
#include <gtest/gtest.h>

#include <cstddef>

#include "host_abi.h"
#include "host_records.h"

namespace layout {
namespace {

// One row of the comparison: a name for the failure message, the figure the compiler gives for the
// declared struct, and the figure the layout tests use when they read the raw module.
struct Agreement {
    const char* field;
    // An offset from the start of the record, or the record's whole size in the rows named "size".
    std::size_t declared;
    abi::Offset raw;
};

// An eight-byte value shows up wrong packing: after three four-byte fields it would start at 12
// when packed to 4, but at 16 when aligned to 8, and what follows would shift with it. The size
// rows matter as much as the offsets. They catch padding at the end of a record, and the size of
// MODULE_VAR sets where the next one starts when several lie in one element, as in the slider and
// the string. A field that gets a new raw offset needs its own row here, since nothing else in
// this test would notice a disagreement.
TEST(DeclarationsAgree, WithTheRawOffsetsOfEveryRecordAfterItsFirstTokenRecord) {
    // The fields before an element's first token record, and the common header, lie alike
    // under any packing; these are the ones a wrong packing moves.
    const Agreement agreements[] = {
        {"MODULE_VAR value", offsetof(MODULE_VAR, value), abi::token::value},
        {"MODULE_VAR previous", offsetof(MODULE_VAR, previous), abi::token::previous},
        {"MODULE_VAR size", sizeof(MODULE_VAR), abi::token::size},
        {"ELEMENT_STATIC_IMAGE size", sizeof(ELEMENT_STATIC_IMAGE), abi::static_image::size},
        {"ELEMENT_ICON update_callback", offsetof(ELEMENT_ICON, update_callback), abi::icon::update_callback},
        {"ELEMENT_ICON scale", offsetof(ELEMENT_ICON, scale), abi::icon::scale},
        {"ELEMENT_ICON offset", offsetof(ELEMENT_ICON, offset), abi::icon::offset},
        {"ELEMENT_ICON number_of_images", offsetof(ELEMENT_ICON, number_of_images), abi::icon::number_of_images},
        {"ELEMENT_ICON image_sets", offsetof(ELEMENT_ICON, image_sets), abi::icon::image_sets},
        {"ELEMENT_ICON size", sizeof(ELEMENT_ICON), abi::icon::size},
        {"ELEMENT_SLIDER x_scale", offsetof(ELEMENT_SLIDER, x_scale), abi::slider::x_scale},
        {"ELEMENT_SLIDER y_token", offsetof(ELEMENT_SLIDER, y_token), abi::slider::y_token},
        {"ELEMENT_SLIDER y_callback", offsetof(ELEMENT_SLIDER, y_callback), abi::slider::y_callback},
        {"ELEMENT_SLIDER y_scale", offsetof(ELEMENT_SLIDER, y_scale), abi::slider::y_scale},
        {"ELEMENT_SLIDER image", offsetof(ELEMENT_SLIDER, image), abi::slider::image},
        {"ELEMENT_SLIDER size", sizeof(ELEMENT_SLIDER), abi::slider::size},
        {"ELEMENT_NEEDLE update_callback", offsetof(ELEMENT_NEEDLE, update_callback), abi::needle::update_callback},
        {"ELEMENT_NEEDLE nonlinearity", offsetof(ELEMENT_NEEDLE, nonlinearity), abi::needle::nonlinearity},
        {"ELEMENT_NEEDLE nonlinearity_entries", offsetof(ELEMENT_NEEDLE, nonlinearity_entries), abi::needle::entries},
        {"ELEMENT_NEEDLE max_degrees_per_tick", offsetof(ELEMENT_NEEDLE, max_degrees_per_tick),
         abi::needle::max_turn_degrees},
        {"ELEMENT_NEEDLE angle", offsetof(ELEMENT_NEEDLE, angle), abi::needle::angle},
        {"ELEMENT_NEEDLE needle_image", offsetof(ELEMENT_NEEDLE, needle_image), abi::needle::image},
        {"ELEMENT_NEEDLE size", sizeof(ELEMENT_NEEDLE), abi::needle::size},
        {"ELEMENT_STRING saved_values", offsetof(ELEMENT_STRING, saved_values), abi::string_element::saved_values},
        {"ELEMENT_STRING readout_callback", offsetof(ELEMENT_STRING, readout_callback),
         abi::string_element::readout_callback},
        {"ELEMENT_STRING text", offsetof(ELEMENT_STRING, text), abi::string_element::text},
        {"ELEMENT_STRING box", offsetof(ELEMENT_STRING, box), abi::string_element::box},
        {"ELEMENT_STRING text_color", offsetof(ELEMENT_STRING, text_color), abi::string_element::text_colour},
        {"ELEMENT_STRING font_face", offsetof(ELEMENT_STRING, font_face), abi::string_element::font_face},
        {"ELEMENT_STRING char_set", offsetof(ELEMENT_STRING, char_set), abi::string_element::char_set},
        {"ELEMENT_STRING draw_text_flags", offsetof(ELEMENT_STRING, draw_text_flags),
         abi::string_element::draw_text_flags},
        {"ELEMENT_STRING max_characters", offsetof(ELEMENT_STRING, max_characters), abi::string_element::characters},
        {"ELEMENT_STRING size", sizeof(ELEMENT_STRING), abi::string_element::size},
    };
    // Each row is checked even after one has failed, so a single run shows how far a shift
    // reaches. When a whole tail of one record fails, the first row of that record to fail is the
    // place to look, because the later offsets include the same shift.
    for (const Agreement& agreement : agreements) {
        EXPECT_EQ(agreement.declared, agreement.raw) << agreement.field;
    }
}

}  // namespace
}  // namespace layout
