/*
 * Finds the parts of a new picture that differ from the kept one, and brings the kept one up to
 * date in the same pass. A first, resized or forgotten picture is taken whole; an unchanged
 * composition number ends the work at once. Otherwise the rows of the painted boxes, or of the
 * whole picture, are compared band by band, and each band with changes gives one box.
 */
#include "picture_changes.h"

#include <algorithm>
#include <cstring>

namespace gaugeview {

namespace {

// The columns where two rows of `width` pixels differ, as [first, last + 1); first == last
// where they are equal.
std::pair<int, int> changed_columns(const panelhost::Rgba* now, const panelhost::Rgba* shown, int width) {
    if (std::memcmp(now, shown, static_cast<std::size_t>(width) * sizeof *now) == 0) return {0, 0};
    // Neither scan needs a bound, since rows that are not equal hold a pixel that stops both.
    int first = 0;
    while (now[first] == shown[first]) ++first;
    int end = width;
    while (now[end - 1] == shown[end - 1]) --end;
    return {first, end};
}

}  // namespace

std::vector<RECT> PictureChanges::update(const panelhost::Pixels& now, std::uint64_t composition,
                                         const panelhost::PaintedSince& painted) {
    const bool same_size = now.width == shown_.width && now.height == shown_.height;
    if (!known_ || !same_size) {
        shown_ = now;
        shown_composition_ = composition;
        known_ = true;
        return {{0, 0, now.width, now.height}};
    }
    if (composition == shown_composition_) return {};
    const panelhost::PixelBox whole{0, 0, now.width, now.height};
    // The painted boxes count only from the composition they name, so they serve only if that is
    // the one kept here; else a change made in between would be missed.
    const std::span<const panelhost::PixelBox> compared =
        painted.composition != 0 && painted.composition == shown_composition_ ? painted.boxes : std::span(&whole, 1);
    shown_composition_ = composition;
    std::vector<RECT> boxes;
    for (const panelhost::PixelBox& part : compared) {
        // By the picture's bands, cut to the part.
        for (int band = part.top / band_rows * band_rows; band < part.bottom; band += band_rows) {
            // Starts inside out, so that the first changed row sets every side and a band without
            // one stays empty.
            RECT box{now.width, now.height, 0, 0};
            for (int y = std::max(band, part.top); y < std::min(band + band_rows, part.bottom); ++y) {
                const std::size_t row = static_cast<std::size_t>(y) * now.width + part.left;
                auto [first, end] = changed_columns(&now.rgba[row], &shown_.rgba[row], part.right - part.left);
                if (first == end) continue;
                std::copy(&now.rgba[row + first], &now.rgba[row + end], &shown_.rgba[row + first]);
                first += part.left;
                end += part.left;
                box = {std::min<LONG>(box.left, first), std::min<LONG>(box.top, y), std::max<LONG>(box.right, end),
                       y + 1};
            }
            if (box.left < box.right) boxes.push_back(box);
        }
    }
    return boxes;
}

}  // namespace gaugeview
