// The lever quadrant's bitmaps: the plate with its three slots, lettering, gates and screw
// heads, and the power, prop and condition levers seen from the side.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "artkit/lettering.h"
#include "artkit/parts.h"
#include "artkit/resources.h"
#include "artkit/shapes.h"

namespace {

using namespace artkit;

constexpr int plate_width_px = 335;
constexpr int plate_height_px = 318;

constexpr Rgb plate_light{74, 74, 82};
constexpr Rgb plate_dark{33, 33, 41};
constexpr Rgb slot_black{12, 12, 16};
constexpr Rgb feather_red{214, 36, 36};

// The plate's outline: rows 1 to 316, each running from its left edge to that edge's mirror
// image, the sides bulging out by bulge_px towards mid-height and the corners rounded.
// `inset_px` shrinks the outline evenly, for the bevel just inside the edge.
struct PlateOutline {
    int inset_px = 0;

    static constexpr double bulge_px = 4;
    static constexpr double corner_radius_px = 8;

    Rect bounds() const { return {inset_px, 1 + inset_px, plate_width_px - 1 - inset_px, plate_height_px - 2 - inset_px}; }

    bool covers(int x, int y) const {
        const Rect rows = bounds();
        if (!rows.covers(x, y)) return false;
        const double mid_row = (rows.top + rows.bottom) / 2.0;
        const double from_mid = (y - mid_row) / (rows.bottom - mid_row);
        const double from_end = std::min(y - rows.top, rows.bottom - y);
        const double corner = from_end < corner_radius_px
                                  ? corner_radius_px - std::sqrt(corner_radius_px * corner_radius_px -
                                                                 (corner_radius_px - from_end) * (corner_radius_px - from_end))
                                  : 0;
        const long left = std::lround(1 + inset_px + bulge_px * from_mid * from_mid + corner);
        return x >= left && x <= plate_width_px - 1 - left;
    }
};

// A slot filling the columns and rows of `box`, its ends rounded by half its width.
Segment slot(Rect box) {
    const double centre_x = (box.left + box.right) / 2.0;
    const double end_px = (box.width_px() - 1) / 2.0;
    return {{centre_x, box.top + end_px}, {centre_x, box.bottom - end_px}, static_cast<double>(box.width_px())};
}

// White lettering, its lines aligned on column x as the style says.
void letter(Canvas& plate, std::string_view text, int x, int top, TextStyle style) {
    fill(plate, Lettering(text, x, top, style), white);
}

// A word in letters one above the other, centred on column x.
void letter_upright(Canvas& plate, std::string_view word, int x, int top) {
    std::string lines;
    for (char c : word) {
        if (!lines.empty()) lines += '\n';
        lines += c;
    }
    letter(plate, lines, x, top, {.align = Align::centre});
}

// A gate outline around a stretch of the power slot, with LIFT in its left half.
void lift_gate(Canvas& plate, int top) {
    fill(plate, Frame{box_at(102, top, 60, 17)}, white);
    letter(plate, "LIFT", 126, top + 5, {.align = Align::right});
}

Canvas plate() {
    Canvas canvas(plate_width_px, plate_height_px);
    // The edge is lit from the upper left and shadowed towards the lower right.
    fill(canvas, PlateOutline{0}, [](int x, int y) {
        return x * plate_height_px + y * plate_width_px < plate_width_px * plate_height_px ? plate_light : plate_dark;
    });
    fill(canvas, PlateOutline{2}, speckled(vertical_gradient({{3, {58, 58, 66}}, {314, {44, 44, 52}}}), 2, 7));

    for (Point screw : {Point{24, 12}, Point{110, 12}, Point{226, 12}, Point{310, 12}, Point{174, 72}})
        screw_head(canvas, screw);

    // Power: the push direction, the lever's name, its two gates and reverse below them.
    letter(canvas, "^", 115, 45, {.scale = 2, .align = Align::centre});
    letter(canvas, "INCR", 125, 62, {.align = Align::right});
    letter_upright(canvas, "POWER", 117, 95);
    letter(canvas, "IDLE", 126, 176, {.align = Align::right});
    lift_gate(canvas, 186);
    letter(canvas, "GROUND\nFINE", 126, 224, {.align = Align::right});
    lift_gate(canvas, 244);
    letter(canvas, "REVERSE", 131, 297, {.align = Align::centre});
    letter(canvas, "CAUTION", 12, 258, {.scale = 2, .align = Align::left});
    letter(canvas, "REVERSE\nONLY WITH\nENGINES\nRUNNING", 12, 276, {.align = Align::left});

    // Prop: the range of use, the lever's name and the striped feather gate at the slot's end.
    letter(canvas, "TAKE OFF\nLANDING\nAND\nREVERSE", 196, 30, {.align = Align::right});
    letter_upright(canvas, "PROP", 190, 100);
    fill(canvas, Frame{Rect{193, 222, 217, 245}, 3}, rising_stripes(feather_red, white, 3, 193, 222));
    letter(canvas, "FEATHER", 205, 249, {.align = Align::centre});

    // Condition: high idle at the top, low idle beside the slot, fuel cut-off below it.
    letter(canvas, "HIGH IDLE", 271, 35, {.align = Align::centre});
    letter(canvas, "HIGH\nRPM", 264, 47, {.align = Align::right});
    letter_upright(canvas, "CONDITION", 258, 92);
    letter(canvas, "LOW\nIDLE", 280, 132, {.line_gap = 1, .align = Align::left});
    letter(canvas, "FUEL\nCUTOFF", 271, 250, {.align = Align::centre});

    // The slots last, so that they run through the gates unbroken.
    fill(canvas, slot(Rect{129, 28, 134, 292}), slot_black);
    fill(canvas, slot(Rect{201, 26, 209, 237}), slot_black);
    fill(canvas, slot(Rect{269, 49, 274, 243}), slot_black);
    return canvas;
}

// Lever parts. Every lever image is 81 rows tall with its arm's centre line at row 40; the
// plate that runs in the slot fills rows 1 to 79.
constexpr int lever_height_px = 81;

// A cylindrical knob seen from the side: a body shaded as a cylinder lit from above, and the
// flat end face at its left.
void cylinder_knob(Canvas& lever, Rect body, Ellipse end_face) {
    fill(lever, body, vertical_gradient({{body.top, {96, 96, 104}},
                                         {body.top + body.height_px() / 5, {74, 74, 82}},
                                         {body.bottom, {32, 32, 38}}}));
    fill(lever, end_face, Rgb{60, 60, 68});
}

// An arm narrowing from its root at the knob to its end at the plate, about row 40.
void arm(Canvas& lever, Rect root, Rect end) {
    fill(lever, Polygon{{{root.left - 0.5, root.top - 0.5}, {end.right + 0.5, end.top - 0.5},
                         {end.right + 0.5, end.bottom + 0.5}, {root.left - 0.5, root.bottom + 0.5}}},
         vertical_gradient({{root.top, {204, 204, 210}}, {40, {170, 170, 178}}, {root.bottom, {112, 112, 120}}}));
}

// The thin plate in the slot, lit on its left edge.
void lever_plate(Canvas& lever, int left, int right) {
    fill(lever, Rect{left, 1, right, lever_height_px - 2},
         horizontal_gradient({{left, {150, 150, 158}}, {left + 1, {118, 118, 126}}, {right, {78, 78, 86}}}));
}

Canvas power_lever() {
    Canvas canvas(110, lever_height_px);
    cylinder_knob(canvas, Rect{8, 13, 53, 66}, Ellipse{{8, 39.5}, 7.5, 27});
    arm(canvas, Rect{54, 24, 54, 57}, Rect{103, 33, 103, 48});
    lever_plate(canvas, 103, 107);
    return canvas;
}

Canvas prop_lever() {
    Canvas canvas(67, lever_height_px);
    cylinder_knob(canvas, Rect{8, 13, 50, 65}, Ellipse{{8, 39}, 7.5, 26.5});
    arm(canvas, Rect{51, 28, 51, 52}, Rect{60, 32, 60, 48});
    lever_plate(canvas, 60, 64);
    return canvas;
}

// The condition knob is ribbed along its length: two lit columns, then a dark groove.
Canvas condition_lever() {
    Canvas canvas(47, lever_height_px);
    const Paint ribbed = [shade = vertical_gradient({{19, {86, 86, 94}}, {61, {40, 40, 46}}})](int x, int y) {
        return x % 3 == 0 ? Rgb{28, 28, 32} : shade(x, y);
    };
    fill(canvas, Rect{5, 19, 42, 61}, ribbed);
    fill(canvas, Ellipse{{5, 40}, 4.5, 21}, Rgb{52, 52, 60});
    lever_plate(canvas, 39, 44);
    return canvas;
}

}  // namespace

int main(int argc, char** argv) {
    Resources out(argc, argv);
    out.add(0x1000, plate());
    out.add(0x2000, power_lever());
    out.add(0x3000, prop_lever());
    out.add(0x4000, condition_lever());
    return out.finish();
}
