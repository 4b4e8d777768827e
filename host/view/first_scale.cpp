/*
 * Counts down from largest_scale, so the first scale that fits is the largest; smallest_scale is
 * returned untested, even where it does not fit.
 */
#include "first_scale.h"

#include "layout.h"
#include "viewer.h"

namespace gaugeview {

int first_scale(SIZE picture, SIZE frame, SIZE work_area) {
    for (int scale = largest_scale; scale > smallest_scale; --scale) {
        const SIZE client = fitting_client({picture.cx * scale, picture.cy * scale}, 0);
        if (client.cx + frame.cx <= work_area.cx && client.cy + frame.cy <= work_area.cy) return scale;
    }
    return smallest_scale;
}

}  // namespace gaugeview
