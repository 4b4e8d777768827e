#include "draw/closed_mark.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "draw/text.h"

namespace panelhost {

namespace {

void put(Pixels& picture, std::int64_t x, std::int64_t y, Rgba colour) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
    picture.rgba[static_cast<std::size_t>(y) * picture.width + static_cast<std::size_t>(x)] = colour;
}

// The outline and a pixel of margin on each side.
constexpr int name_inset_px = 2;

std::uint32_t gdi_colour(Rgba colour) { return RGB(colour.r, colour.g, colour.b); }

}  // namespace

ClosedMark::ClosedMark(PIXPOINT size_px, std::string_view name) : size_px_(size_px) {
    const PIXPOINT band{size_px.x - 2 * name_inset_px, name_height_px};
    if (name.empty() || band.x < name_least_width_px || size_px.y - 2 * name_inset_px < band.y) return;
    // Pure black around the letters is left undrawn: only the letters lie over the mark.
    TextBox box({.box_px = band,
                 .font_height_px = name_height_px,
                 .font_widening = 1.0,
                 .font_face = "Tahoma",
                 .font_weight = FW_NORMAL,
                 .char_set = DEFAULT_CHARSET,
                 .draw_text_flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS,
                 .text_colour = gdi_colour(closed_mark_name),
                 .background_colour = gdi_colour({0, 0, 0, 255}),
                 .pure_black_transparent = true,
                 .bright = true});
    name_ = box.picture(name, false);
    name_at_ = {name_inset_px, (size_px.y - band.y) / 2};
}

void ClosedMark::draw(Pixels& picture, PIXPOINT position) const {
    if (size_px_.x <= 0 || size_px_.y <= 0) return;
    const std::int64_t left = position.x, top = position.y;
    const std::int64_t right = left + size_px_.x - 1, bottom = top + size_px_.y - 1;
    // Only the part inside the picture is walked.
    const std::int64_t first_x = std::max<std::int64_t>(left, 0);
    const std::int64_t last_x = std::min<std::int64_t>(right, picture.width - 1);
    const std::int64_t first_y = std::max<std::int64_t>(top, 0);
    const std::int64_t last_y = std::min<std::int64_t>(bottom, picture.height - 1);
    for (std::int64_t y = first_y; y <= last_y; ++y) {
        for (std::int64_t x = first_x; x <= last_x; ++x) {
            const bool edge = x == left || x == right || y == top || y == bottom;
            put(picture, x, y, edge ? closed_mark_red : closed_mark_fill);
        }
    }
    // Both diagonals, stepped along the longer side so that neither has gaps.
    const std::int64_t steps = std::max(size_px_.x, size_px_.y);
    for (std::int64_t i = 0; i < steps; ++i) {
        const std::int64_t x = left + i * (size_px_.x - 1) / std::max<std::int64_t>(steps - 1, 1);
        const std::int64_t y = top + i * (size_px_.y - 1) / std::max<std::int64_t>(steps - 1, 1);
        put(picture, x, y, closed_mark_red);
        put(picture, right - (x - left), y, closed_mark_red);
    }
    // Worked in 64 bits like the box, so a box far off is held, never wrapped.
    const auto held = [](std::int64_t px) {
        return static_cast<int>(std::clamp<std::int64_t>(px, -farthest_position_px, farthest_position_px));
    };
    name_.draw(picture, held(left + name_at_.x), held(top + name_at_.y));
}

}  // namespace panelhost
