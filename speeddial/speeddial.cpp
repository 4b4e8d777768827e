// Airspeed indicator, 0 to 330 knots: a needle placed through a twelve-point nonlinearity
// table and held within the scale, a range-marking overlay, and a three-digit readout.
#include <windows.h>

#include <array>
#include <iterator>

#include "airspeed_scale.h"
#include "gauge_module.h"

namespace {

double HOST_CALL needle_knots(MODULE_VAR* token);
double HOST_CALL readout_text(double knots);

extern ELEMENT_HEADER* face_children[];
extern ELEMENT_HEADER* overlay_children[];
extern ELEMENT_HEADER* readout_children[];

}  // namespace

constinit GAUGEHDR gauge::header = frame::gauge_header("speeddial");

// The dial face.
constinit ELEMENT_STATIC_IMAGE gauge::root = frame::background(face_children);

namespace {

// The white, green and yellow arcs and the red line, over the face's marks.
constinit ELEMENT_STATIC_IMAGE overlay = {
    .header = {.element_type = ElementKind::static_image,
               .resource_id = 0x3000,
               .position = {0, 0},
               .gauge_header = &gauge::header,
               .next_element = overlay_children,
               .image_flags = image_flag::transparent},
};
constinit ELEMENT_HEADER* face_children[] = {&overlay.header, nullptr};

// The three-digit readout in the lower half of the dial, the only element lit at night.
constinit ELEMENT_STRING readout = {
    .header = {.element_type = ElementKind::string,
               .resource_id = no_bitmap,
               .position = {115, 188},
               .gauge_header = &gauge::header,
               .next_element = readout_children,
               .image_flags = image_flag::transparent | image_flag::bright},
    .tokens = {{.id = 61}, {.id = 0}, {.id = 1}},
    .readout_callback = readout_text,
    .box = {81, 40},
    .text_color = RGB(255, 255, 255),
    .background_color = RGB(0, 0, 0),
    .highlight_color = RGB(92, 92, 92),
    .font_face = "Courier New",
    .font_weight = FW_NORMAL,
    .char_set = DEFAULT_CHARSET,
    .draw_text_flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE,
    .max_characters = 3,
};
constinit ELEMENT_HEADER* overlay_children[] = {&readout.header, nullptr};

// The scale's points; each angle is the host's to work out from its point and may be written
// here by it.
constexpr auto nonlinearity_table() {
    std::array<NONLINEARITY, std::size(airspeed::scale)> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = {.point = {airspeed::scale[i].at.x, airspeed::scale[i].at.y},
                    .value = airspeed::scale[i].knots};
    return table;
}
constinit auto airspeed_scale = nonlinearity_table();

// Pivoted at the dial's centre, over everything else.
constinit ELEMENT_NEEDLE needle = {
    .header = {.element_type = ElementKind::needle,
               .resource_id = 0x2000,
               .position = {airspeed::dial_centre.x, airspeed::dial_centre.y},
               .reference = {33, 5},
               .gauge_header = &gauge::header,
               .image_flags = image_flag::transparent | image_flag::erase},
    .token = {.id = 61},
    .update_callback = needle_knots,
    .nonlinearity = airspeed_scale.data(),
    .nonlinearity_entries = airspeed_scale.size(),
    .max_degrees_per_tick = 6,
};
constinit ELEMENT_HEADER* readout_children[] = {&needle.header, nullptr};

}  // namespace

// Tooltip only: nothing happens on a click.
constinit MOUSERECT gauge::mouse_areas[] = {
    {.kind = MouseAreaKind::parent, .cursor = Cursor::none, .help_id = 0xa809},
    frame::end_of_parent,
    frame::end_of_list,
};

namespace {

// Given token 61's record; returns the knots the needle shows, held within the scale. A NaN
// fails the lower test and gives 0.
double HOST_CALL needle_knots(MODULE_VAR* token) {
    const double knots = token->value.number;
    if (knots > airspeed::full_scale_knots) return airspeed::full_scale_knots;
    if (!(knots >= 0.0)) return 0.0;
    return knots;
}

// Given the value to show; writes it truncated as three characters into the host's text
// buffer, held at -99 or 999 beyond what three characters can show, and returns the value.
double HOST_CALL readout_text(double knots) {
    const std::int32_t shown = frame::truncate_within(knots, -99, 999);
    wsprintfA(readout.text, "%03d", shown);
    return knots;
}

}  // namespace
