// The example panel's window backgrounds, as panel.cfg names them: the main panel, on which
// all six gauges stand, and the gear pop-up with the gear handle and lamps. A dark matte
// panel, its edge bevelled and its corners cut round; raised plates with screw heads behind
// the gauges, and a label under or beside each. The corners outside the rounding stay pure
// black, which the simulator shows through; nothing else is pure black.
#include <initializer_list>
#include <string_view>

#include "artkit/lettering.h"
#include "artkit/output_folder.h"
#include "artkit/parts.h"
#include "artkit/shapes.h"

namespace {

using namespace artkit;

constexpr Rgb edge_lit{84, 86, 94};
constexpr Rgb edge_shadow{22, 23, 27};
constexpr Rgb plate_lit{88, 90, 98};
constexpr Rgb plate_shadow{30, 31, 36};
constexpr Rgb groove{12, 12, 14};
constexpr Rgb label_paint{222, 222, 208};
constexpr int speckle = 2;

// Where panel.cfg places the gauges, in window pixels (one design unit each).
namespace main_window {
constexpr Rect airspeed = box_at(10, 10, 302, 302);
constexpr Rect levers = box_at(330, 10, 167, 159);
constexpr Rect ignition = box_at(330, 200, 62, 66);
constexpr Rect selector = box_at(420, 200, 31, 29);
constexpr Rect gear_lamps = box_at(520, 10, 67, 68);
constexpr Rect gear_handle = box_at(540, 100, 15, 75);
}  // namespace main_window

namespace gear_window {
constexpr Rect gear_handle = box_at(108, 26, 15, 75);
}  // namespace gear_window

constexpr int middle(Rect box) { return (box.left + box.right) / 2; }

// A matte surface, a little lighter at the top, where the cockpit's light falls.
Paint matte(Rect box, Rgb top, Rgb bottom, std::uint32_t seed) {
    return speckled(vertical_gradient({{box.top, top}, {box.bottom, bottom}}), speckle, seed);
}

// A raised surface in the rounded box: an edge `edge_px` wide, lit where it faces the upper
// left and shadowed where it faces the lower right, split on the diagonal from the lower left
// to the upper right corner; the surface within it.
void raised(Canvas& canvas, RoundedRect outline, int edge_px, Rgb lit, Rgb shadow, const Paint& surface) {
    const Rect box = outline.box;
    fill(canvas, outline, [box, lit, shadow](int x, int y) {
        return (x - box.left) * box.height_px() + (y - box.top) * box.width_px() < box.width_px() * box.height_px() ? lit
                                                                                                                  : shadow;
    });
    const Rect inner{box.left + edge_px, box.top + edge_px, box.right - edge_px, box.bottom - edge_px};
    fill(canvas, RoundedRect{inner, outline.radius_px - edge_px}, surface);
}

// The window's whole picture: the panel, bevelled at its edge, its corners cut round.
Canvas window_panel(int width_px, int height_px, double corner_radius_px, std::uint32_t seed) {
    Canvas canvas(width_px, height_px);
    const Rect box = canvas.bounds();
    raised(canvas, {box, corner_radius_px}, 3, edge_lit, edge_shadow, matte(box, {50, 52, 58}, {40, 42, 48}, seed));
    return canvas;
}

enum Corner { top_left, top_right, bottom_right, bottom_left };

// A plate set into the panel: a dark groove round it, a one-pixel bevel, and a screw head in
// each corner that `screws` names.
void plate(Canvas& canvas, Rect box, std::initializer_list<Corner> screws, std::uint32_t seed) {
    constexpr double radius_px = 4;
    fill(canvas, RoundedRect{Rect{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1}, radius_px + 1}, groove);
    raised(canvas, {box, radius_px}, 1, plate_lit, plate_shadow, matte(box, {62, 64, 70}, {54, 56, 62}, seed));
    constexpr int screw_inset_px = 6;
    for (Corner corner : screws) {
        const bool left = corner == top_left || corner == bottom_left;
        const bool top = corner == top_left || corner == top_right;
        screw_head(canvas, {static_cast<double>(left ? box.left + screw_inset_px : box.right - screw_inset_px),
                            static_cast<double>(top ? box.top + screw_inset_px : box.bottom - screw_inset_px)});
    }
}

// A label, its lines centred on column x, or starting there.
void label(Canvas& canvas, std::string_view text, int x, int top, TextStyle style = {.align = Align::centre}) {
    fill(canvas, Lettering(text, x, top, style), label_paint);
}

Canvas main_panel() {
    using namespace main_window;
    Canvas canvas = window_panel(640, 480, 12, 1);

    // The flight instrument: the airspeed dial's face reaches to the plate's top corners.
    plate(canvas, Rect{4, 4, 315, 343}, {bottom_left, bottom_right}, 2);
    label(canvas, "AIRSPEED", middle(airspeed), airspeed.bottom + 9, {.scale = 2, .align = Align::centre});

    // The engine: the levers, each named under its slot (columns 131, 205 and 271 of the
    // quadrant, drawn at half size), the starter and the selector.
    plate(canvas, Rect{320, 4, 510, 290}, {top_left, top_right, bottom_right, bottom_left}, 3);
    const int labels_top = levers.bottom + 6;
    label(canvas, "POWER", levers.left + 131 / 2, labels_top);
    label(canvas, "PROP", levers.left + 205 / 2, labels_top);
    label(canvas, "COND", levers.left + 271 / 2, labels_top);
    label(canvas, "ENGINE", middle(ignition), ignition.bottom + 7);
    label(canvas, "SEL", middle(selector), selector.bottom + 6);

    // The landing gear: the lamps above the handle, its two positions beside it.
    plate(canvas, Rect{516, 4, 634, 206}, {top_right, bottom_right, bottom_left}, 4);
    label(canvas, "UP", gear_handle.right + 6, gear_handle.top + 2, {.align = Align::left});
    label(canvas, "DOWN", gear_handle.right + 6, gear_handle.bottom - 8, {.align = Align::left});
    label(canvas, "GEAR", middle(gear_lamps), gear_handle.bottom + 6, {.scale = 2, .align = Align::centre});
    return canvas;
}

Canvas gear_panel() {
    using namespace gear_window;
    Canvas canvas = window_panel(160, 120, 8, 5);
    plate(canvas, Rect{5, 5, 154, 114}, {top_left, top_right, bottom_right, bottom_left}, 6);
    label(canvas, "LANDING GEAR", middle(canvas.bounds()), 11);
    label(canvas, "UP", gear_handle.right + 5, gear_handle.top + 2, {.align = Align::left});
    label(canvas, "DN", gear_handle.right + 5, gear_handle.bottom - 8, {.align = Align::left});
    return canvas;
}

}  // namespace

int main(int argc, char** argv) {
    const OutputFolder out(argc, argv, "Draws the example panel's window backgrounds into the directory as <name>.bmp.");
    out.write("main_panel.bmp", main_panel());
    out.write("gear_panel.bmp", gear_panel());
    return 0;
}
