/*
 * Paints a screw head in layers, rim, dome, then slot, each over the last.
 */
#include "artkit/parts.h"

namespace artkit {

void screw_head(Canvas& canvas, Point centre) {
    fill(canvas, disc(centre, 4), Rgb{96, 96, 106});
    // For centre.y 10 the gradient spans rows 7 to 13, the disc's height.
    fill(canvas, disc(centre, 3), vertical_gradient({{static_cast<int>(centre.y) - 3, {150, 150, 158}},
                                                     {static_cast<int>(centre.y) + 3, {78, 78, 88}}}));
    fill(canvas, Segment{{centre.x - 2.5, centre.y + 2.5}, {centre.x + 2.5, centre.y - 2.5}, 1.2}, Rgb{30, 30, 36});
}

}  // namespace artkit
