// The selector's bitmap: two mid-grey button faces lettered N and D, framed and divided in
// dark grey. Two colours, no black: the whole plate is drawn.
#include "artkit/artkit.h"

namespace {

using namespace artkit;

constexpr Rgb face_grey{97, 97, 97};
constexpr Rgb frame_grey{32, 32, 32};

Canvas plate() {
    Canvas canvas(31, 29);
    fill(canvas, canvas.bounds(), frame_grey);
    fill(canvas, Rect{1, 1, 14, 27}, face_grey);
    fill(canvas, Rect{16, 1, 29, 27}, face_grey);
    fill(canvas, Lettering::fitted("N", Rect{3, 7, 12, 22}), frame_grey);
    fill(canvas, Lettering::fitted("D", Rect{18, 7, 27, 22}), frame_grey);
    return canvas;
}

}  // namespace

int main(int argc, char** argv) {
    Resources out(argc, argv);
    out.add(0x1000, plate());
    return out.finish();
}
