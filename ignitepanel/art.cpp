// The start and fuel buttons' bitmaps: the plate of the two lettered buttons, and the FUEL
// button's bar unlit (black) and lit (green).
#include <algorithm>

#include "artkit/artkit.h"

namespace {

using namespace artkit;

constexpr Rgb lettering_cream{221, 215, 195};
constexpr Rgb bar_green{0, 128, 0};
constexpr int bevel_px = 2;

// A push button: a speckled grey face inside a bevel lit from the top left. The corner
// pixels are left black, so that they are not drawn.
void button(Canvas& canvas, Rect box, std::uint32_t seed) {
    const Paint face = speckled(Rgb{132, 132, 128}, 5, seed);
    const Paint shaded = [=](int x, int y) {
        const int to_lit_edge = std::min(x - box.left, y - box.top);
        const int to_shaded_edge = std::min(box.right - x, box.bottom - y);
        if (std::min(to_lit_edge, to_shaded_edge) >= bevel_px) return face(x, y);
        if (to_lit_edge < to_shaded_edge) return Rgb{180, 180, 174};
        if (to_shaded_edge < to_lit_edge) return Rgb{70, 70, 68};
        return Rgb{124, 124, 120};
    };
    fill(canvas, RoundedRect{box, 2}, shaded);
}

Canvas plate() {
    Canvas canvas(62, 66);
    button(canvas, box_at(0, 0, 62, 30), 1);
    fill(canvas, Lettering::fitted("START", Rect{8, 9, 55, 18}), lettering_cream);
    button(canvas, box_at(0, 36, 62, 30), 2);
    fill(canvas, Lettering::fitted("FUEL", Rect{13, 39, 49, 48}), lettering_cream);
    // The recess that the bar (x 8 to 51, rows 53 to 58) lies in.
    fill(canvas, Frame{Rect{7, 52, 52, 59}}, Rgb{84, 84, 82});
    return canvas;
}

Canvas bar(Rgb colour) {
    Canvas canvas(44, 6);
    fill(canvas, canvas.bounds(), colour);
    return canvas;
}

}  // namespace

int main(int argc, char** argv) {
    Resources out(argc, argv);
    out.add(0x1000, plate());
    out.add(0x2000, bar(black));  // unlit; the icon draws it, black and all
    out.add(0x2003, bar(bar_green));
    return out.finish();
}
