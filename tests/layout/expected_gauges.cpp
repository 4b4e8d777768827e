/*
 * Builds the table of expected values that the built modules are compared with: six gauges, each
 * with its element tree and its mouse-area list. expected_gauges() fills it once from
 * background(), the field builders of each kind and the constants shared here, then hands out a
 * reference. Failure pairs sit in a constexpr array because an element keeps only a span of them.
 * Position carries meaning in both lists: an element's parent is an index into its own gauge's
 * rows, and mouse areas nest by the order of their opening and closing entries.
 */
#include "expected_gauges.h"

namespace layout {

namespace {

using namespace abi::kind;
using namespace abi::area_kind;

// Rows combine these with |, so a lamp with all three expects 0x7 and a lever with transparent |
// erase expects 0x3.
constexpr std::uint32_t transparent = 0x1, erase = 0x2, bright = 0x4;
constexpr std::uint32_t left_click = 0x20000000, left_drag = 0x00800000;
// Cursor numbers for the child areas; parent and closing entries keep -1, for none.
constexpr std::int32_t hand = 5, up_arrow = 1, down_arrow = 2;
// Names the last value of an area row, which would otherwise read as a bare true. Each child row
// sets either a key event or this, not both; where it is left out, area_fields expects a null
// pointer.
constexpr bool mouse_function = true;

// The panel electrics fail: the element is not drawn. Then the end of the list.
constexpr FailurePair electrics_failure[] = {{1, 3}, {0, 0}};

// Entries are compared by index, so their order is part of the expectation. The array needs static
// storage because needle_fields takes, and Nonlinearity keeps, only a span of the twelve points.
constexpr ScalePoint airspeed_scale[] = {
    {151, 18, 0.0},    {211, 59, 40.0},   {247, 80, 60.0},  {267, 121, 80.0}, {271, 174, 100.0}, {250, 224, 120.0},
    {198, 264, 160.0}, {132, 274, 200.0}, {79, 257, 230.0}, {44, 220, 260.0}, {26, 149, 300.0},  {75, 56, 330.0},
};

// The root of every gauge.
ExpectedElement background() {
    // Being first in each gauge's list gives the root index 0, which its direct children name as
    // their parent. Reference point and failures stay at their defaults, (0, 0) and an empty span.
    return {.name = "background", .parent = -1, .kind = static_image, .bitmap = 0x1000, .position = {0, 0},
            .image_flags = transparent, .kind_fields = static_image_fields()};
}

// Only the kind is given, so the defaults fill the rest: a zero box, cursor -1, and zero for help,
// flags, event and mouse function. A closing entry is thus checked on every field, not just its
// kind.
const ExpectedArea closes_parent{end_of_parent};
const ExpectedArea ends_list{end_of_list};

}  // namespace

// Parent indices can form a chain: in speeddial the overlay hangs from 0, the readout from 1 and
// the needle from 2, so inserting a row shifts the indices after it. Each parent area needs its
// own closes_parent: wheellamps opens two, holds one child, closes two, then ends the list.
const std::vector<ExpectedGauge>& expected_gauges() {
    // The slider scales are compared bit for bit, which the quotients allow: 16384 is a power of
    // two, so -166.0 / 16384 is exact in a double.
    static const std::vector<ExpectedGauge> gauges{
        {"wheellamps",
         "wheellamps",
         {background(),
          {.name = "top lamp", .parent = 0, .kind = icon, .bitmap = 0x2000, .position = {19, 2},
           .image_flags = transparent | erase | bright, .kind_fields = icon_fields(332, 3), .failures = electrics_failure},
          {.name = "lower-left lamp", .parent = 0, .kind = icon, .bitmap = 0x3000, .position = {2, 35},
           .image_flags = transparent | erase | bright, .kind_fields = icon_fields(333, 3), .failures = electrics_failure},
          {.name = "lower-right lamp", .parent = 0, .kind = icon, .bitmap = 0x4000, .position = {35, 35},
           .image_flags = transparent | erase | bright, .kind_fields = icon_fields(334, 3), .failures = electrics_failure}},
         {{parent},
          {parent, {0, 0, 67, 68}, -1, 0xa014},
          {child, {1, 1, 65, 66}, hand, 0, left_click, 0x10022},
          closes_parent,
          closes_parent,
          ends_list}},
        {"powerquad",
         "quadlevers",
         {background(),
          {.name = "power lever", .parent = 0, .kind = slider, .bitmap = 0x2000, .position = {27, 192},
           .image_flags = transparent | erase, .kind_fields = slider_fields(128, -166.0 / 16384)},
          {.name = "prop lever", .parent = 0, .kind = slider, .bitmap = 0x3000, .position = {143, 161},
           .image_flags = transparent | erase, .kind_fields = slider_fields(129, -135.0 / 16384)},
          {.name = "condition lever", .parent = 0, .kind = slider, .bitmap = 0x4000, .position = {228, 161},
           .image_flags = transparent | erase, .kind_fields = slider_fields(130, -115.0 / 16384)}},
         {{parent},
          {parent, {37, 0, 100, 318}, -1, 0xa814},
          {child, {0, 0, 100, 318}, hand, 0, left_drag, 0, mouse_function},
          closes_parent,
          {parent, {158, 0, 50, 318}, -1, 0xad04},
          {child, {0, 0, 50, 318}, hand, 0, left_drag, 0, mouse_function},
          closes_parent,
          {parent, {233, 0, 50, 318}, -1, 0xad05},
          {child, {0, 0, 50, 318}, hand, 0, left_drag, 0, mouse_function},
          closes_parent,
          closes_parent,
          ends_list}},
        {"speeddial",
         "speeddial",
         {background(),
          {.name = "overlay", .parent = 0, .kind = static_image, .bitmap = 0x3000, .position = {0, 0},
           .image_flags = transparent, .kind_fields = static_image_fields()},
          {.name = "readout", .parent = 1, .kind = string, .bitmap = -1, .position = {115, 188},
           .image_flags = transparent | bright,
           .kind_fields = string_fields({.tokens = {61, 0, 1},
                                         .box = {81, 40},
                                         .text_colour = 0xffffff,
                                         .background_colour = 0x000000,
                                         .highlight_colour = 0x5c5c5c,
                                         .font_face = "Courier New",
                                         .font_weight = 400,
                                         .char_set = 1,
                                         .draw_text_flags = 0x25,
                                         .characters = 3})},
          {.name = "needle", .parent = 2, .kind = needle, .bitmap = 0x2000, .position = {151, 151},
           .image_flags = transparent | erase, .kind_fields = needle_fields(61, airspeed_scale, 6), .reference = {33, 5}}},
         {{parent, {0, 0, 0, 0}, -1, 0xa809}, closes_parent, ends_list}},
        {"wheelhandle",
         "wheelhandle",
         {background(),
          {.name = "handle", .parent = 0, .kind = icon, .bitmap = 0x2000, .position = {-15, 0},
           .image_flags = transparent | erase, .kind_fields = icon_fields(331, 2)}},
         {{parent, {0, 0, 0, 0}, -1, 0xab30},
          {child, {0, 0, 25, 125}, hand, 0, left_click, 0x10022},
          closes_parent,
          ends_list}},
        {"ignitepanel",
         "ignitepanel",
         {background(),
          {.name = "fuel bar", .parent = 0, .kind = icon, .bitmap = 0x2000, .position = {8, 53},
           .image_flags = erase | bright, .kind_fields = icon_fields(307, 2)}},
         {{parent},
          {parent, {0, 0, 64, 31}, -1, 0xac01},
          {child, {0, 0, 64, 31}, hand, 0, left_click, 0x102b0},
          closes_parent,
          {parent, {0, 37, 64, 31}, -1, 0xab27},
          {child, {0, 0, 64, 31}, hand, 0, left_click, 0, mouse_function},
          closes_parent,
          closes_parent,
          ends_list}},
        {"splitswitch",
         "splitswitch",
         {background()},
         {{parent, {0, 0, 0, 0}, -1, 0xa106},
          {child, {0, 0, 15, 29}, down_arrow, 0, left_click, 0, mouse_function},
          {child, {16, 0, 15, 29}, up_arrow, 0, left_click, 0, mouse_function},
          closes_parent,
          ends_list}},
    };
    return gauges;
}

}  // namespace layout
