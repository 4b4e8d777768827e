// The gear handle's bitmaps: the slot, and the knob at the top of it (handle up) and at the
// bottom of it (handle down).
#include "artkit/artkit.h"

namespace {

using namespace artkit;

constexpr Rgb slot_interior{8, 8, 8};  // near black: drawn even with transparency
constexpr int knob_height_px = 34;
constexpr int knob_travel_px = 41;

// The upright slot: a grey rim 3 pixels wide with curved ends around the near-black
// interior; outside the ends the corners stay black and are not drawn.
Canvas slot() {
    Canvas canvas(15, 75);
    fill(canvas, RoundedRect{canvas.bounds(), 5.5},
         horizontal_gradient({{0, {170, 170, 166}}, {7, {136, 136, 132}}, {14, {92, 92, 90}}}));
    fill(canvas, Rect{3, 3, 11, 71}, slot_interior);
    return canvas;
}

// The knob: a dark grey drum lying across the slot, lit along its middle, with a light rim
// near its right end. Its top row is `top`, so that both handle positions are one picture.
Canvas knob(int top) {
    Canvas canvas(41, 75);
    const Rect drum = box_at(0, top, 41, knob_height_px);
    const int middle = top + knob_height_px / 2;
    fill(canvas, RoundedRect{drum, 2},
         vertical_gradient({{top, {44, 44, 48}}, {middle, {118, 118, 124}}, {drum.bottom, {40, 40, 44}}}));
    fill(canvas, Rect{34, top + 1, 35, drum.bottom - 1},
         vertical_gradient({{top, {96, 96, 100}}, {middle, {196, 196, 200}}, {drum.bottom, {88, 88, 92}}}));
    fill(canvas, Rect{36, top + 1, 36, drum.bottom - 1}, Rgb{30, 30, 34});
    return canvas;
}

}  // namespace

int main(int argc, char** argv) {
    Resources out(argc, argv);
    out.add(0x1000, slot());
    out.add(0x2000, knob(0));               // handle up
    out.add(0x2003, knob(knob_travel_px));  // handle down
    return out.finish();
}
