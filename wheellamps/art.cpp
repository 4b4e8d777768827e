// The gear lamps' bitmaps: the housings of the three lamps, and each lamp's three images,
// the green bar (gear down), nothing (gear up) and the striped bar (gear in transit).
#include "artkit/artkit.h"

namespace {

using namespace artkit;

// Housing tones: muted blue-grey bodies lit from the top left, mauve lamp recesses.
constexpr Rgb body_top{118, 124, 142};
constexpr Rgb body_bottom{82, 86, 104};
constexpr Rgb lit_edge{156, 162, 178};
constexpr Rgb lit_side{140, 146, 164};
constexpr Rgb shadow_edge{50, 52, 66};
constexpr Rgb shadow_side{58, 60, 76};
constexpr Rgb seam{66, 68, 86};
constexpr Rgb recess{92, 80, 100};
constexpr Rgb recess_shadow{70, 62, 80};
constexpr Rgb panel_top{132, 114, 136};
constexpr Rgb panel_bottom{112, 96, 118};
constexpr int panel_speckle = 6;

constexpr Rgb window_grey{64, 64, 64};
constexpr Rgb green_fill{66, 255, 66};
constexpr Rgb green_border{41, 156, 41};
constexpr Rgb stripe_red{255, 0, 0};
constexpr Rgb stripe_dark{24, 24, 24};

void housing(Canvas& canvas, Rect body) {
    fill(canvas, body, vertical_gradient({{body.top, body_top}, {body.bottom, body_bottom}}));
    fill(canvas, Rect{body.left, body.top, body.right, body.top}, lit_edge);
    fill(canvas, Rect{body.left, body.top, body.left, body.bottom}, lit_side);
    fill(canvas, Rect{body.left, body.bottom, body.right, body.bottom}, shadow_edge);
    fill(canvas, Rect{body.right, body.top + 1, body.right, body.bottom}, shadow_side);
}

// A lamp in its housing: the dark window that the striped bar covers and, the window's size
// and 13 rows lower, the speckled panel that the green bar lies on, sunk in one recess.
void lamp(Canvas& canvas, Rect window, std::uint32_t speckle_seed) {
    const Rect panel = box_at(window.left, window.top + 13, window.width_px(), window.height_px());
    fill(canvas, Rect{window.left - 1, window.top - 1, window.right + 1, panel.bottom + 1}, recess);
    fill(canvas, Rect{window.left - 1, window.top - 1, window.right + 1, window.top - 1}, recess_shadow);
    fill(canvas, panel,
         speckled(vertical_gradient({{panel.top, panel_top}, {panel.bottom, panel_bottom}}),
                  panel_speckle, speckle_seed));
    fill(canvas, window, window_grey);
}

Canvas housings() {
    Canvas canvas(67, 68);
    housing(canvas, Rect{17, 1, 49, 33});
    lamp(canvas, Rect{22, 5, 45, 15}, 1);
    housing(canvas, Rect{1, 34, 65, 66});
    fill(canvas, Rect{33, 36, 33, 64}, seam);  // between the plate's two lamps
    lamp(canvas, Rect{5, 38, 28, 48}, 2);
    lamp(canvas, Rect{38, 38, 61, 48}, 3);
    return canvas;
}

Canvas green_bar() {
    Canvas canvas(30, 30);
    const Rect bar{3, 16, 26, 26};
    fill(canvas, bar, green_fill);
    fill(canvas, Frame{bar}, green_border);
    return canvas;
}

Canvas nothing() { return Canvas(2, 2); }

Canvas striped_bar() {
    Canvas canvas(30, 30);
    const Rect bar{3, 3, 26, 13};
    fill(canvas, bar, rising_stripes(stripe_red, stripe_dark, 2, bar.left, bar.top));
    return canvas;
}

}  // namespace

int main(int argc, char** argv) {
    Resources out(argc, argv);
    out.add(0x1000, housings());
    // The three lamps show the same images, each under its own block of ids.
    for (int block : {0x2000, 0x3000, 0x4000}) {
        out.add(block + 0, green_bar());
        out.add(block + 3, nothing());
        out.add(block + 6, striped_bar());
    }
    return out.finish();
}
