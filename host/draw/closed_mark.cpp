/*
 * Paints a filled, outlined and crossed box straight into a picture, replacing the pixels under
 * it. The fill is clipped to the picture beforehand, while the diagonals are walked at full length
 * and clipped pixel by pixel in put.
 */
#include "draw/closed_mark.h"

#include <algorithm>
#include <cstdint>

namespace panelhost {

namespace {

void put(Pixels& picture, std::int64_t x, std::int64_t y, Rgba colour) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
    picture.rgba[static_cast<std::size_t>(y) * picture.width + static_cast<std::size_t>(x)] = colour;
}

}  // namespace

void mark_closed(Pixels& picture, PIXPOINT position, PIXPOINT size_px) {
    if (size_px.x <= 0 || size_px.y <= 0) return;
    // The corners are held in 64 bits, so that adding the size to a far-off position does not
    // overflow.
    const std::int64_t left = position.x, top = position.y;
    const std::int64_t right = left + size_px.x - 1, bottom = top + size_px.y - 1;
    // Only the part inside the picture is walked.
    const std::int64_t first_x = std::max<std::int64_t>(left, 0);
    const std::int64_t last_x = std::min<std::int64_t>(right, picture.width - 1);
    const std::int64_t first_y = std::max<std::int64_t>(top, 0);
    const std::int64_t last_y = std::min<std::int64_t>(bottom, picture.height - 1);
    for (std::int64_t y = first_y; y <= last_y; ++y) {
        for (std::int64_t x = first_x; x <= last_x; ++x) {
            // Compared with the unclipped box, so a side lying outside the picture leaves no red
            // line along the cut.
            const bool edge = x == left || x == right || y == top || y == bottom;
            put(picture, x, y, edge ? closed_mark_red : closed_mark_fill);
        }
    }
    // Both diagonals, stepped along the longer side so that neither has gaps.
    const std::int64_t steps = std::max(size_px.x, size_px.y);
    for (std::int64_t i = 0; i < steps; ++i) {
        // A 5 x 3 box takes five steps with y offsets 0, 0, 1, 1, 2. The lower limit of 1 keeps a
        // 1 x 1 box from dividing by zero.
        const std::int64_t x = left + i * (size_px.x - 1) / std::max<std::int64_t>(steps - 1, 1);
        const std::int64_t y = top + i * (size_px.y - 1) / std::max<std::int64_t>(steps - 1, 1);
        put(picture, x, y, closed_mark_red);
        put(picture, right - (x - left), y, closed_mark_red);
    }
}

}  // namespace panelhost
