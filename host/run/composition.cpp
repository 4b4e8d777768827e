/*
 * Brings a window's picture up to date, by repainting a few boxes or by painting all of it.
 * compose first asks changed_boxes to compare the new arguments with what the previous call
 * stored. A list of boxes leads to a repaint inside them, and no list leads to a whole paint. Both
 * paths end by storing the new state, so each call is compared with the one just before it. A
 * partial repaint leaves all other pixels alone, so the caller has to hand back the same picture
 * each time.
 */
#include "run/composition.h"

#include <algorithm>

namespace panelhost {

namespace {

PixelBox box_of(const Composition::Layer& layer) {
    return box_at(layer.position, {layer.picture->width, layer.picture->height});
}

PixelBox box_of(const Composition::Mark& mark) { return box_at(mark.position, mark.size_px); }

template <class Item>
std::vector<PixelBox> boxes_of(const std::vector<Item>& items) {
    std::vector<PixelBox> boxes;
    for (const Item& item : items) boxes.push_back(box_of(item));
    return boxes;
}

}  // namespace

// An empty list differs from no list: with an empty one compose paints nothing, while nullopt
// makes it paint everything.
std::optional<std::vector<PixelBox>> Composition::changed_boxes(PIXPOINT size_px, const Backdrop& backdrop,
                                                                 const std::vector<Layer>& layers,
                                                                 const std::vector<Mark>& marks) const {
    const bool same_backdrop = backdrop.picture == backdrop_.picture && backdrop.colour == backdrop_.colour;
    // Equal layer counts also make it valid to index placed_ with i in the loop below.
    if (!composed_ || !same_point(size_px, size_px_) || !same_backdrop ||
        layers.size() != placed_.size() || boxes_of(marks) != marks_) {
        return std::nullopt;
    }
    const PixelBox window{0, 0, size_px.x, size_px.y};
    std::vector<PixelBox> changed;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const PixelBox box = box_of(layers[i]);
        // A layer that moved leaves old pixels outside its new box. One 10 pixels wide going from
        // x 0 to x 5 would leave columns 0 to 4 stale, so the whole picture is painted.
        if (box != placed_[i].box) return std::nullopt;
        if (layers[i].number == placed_[i].number) continue;
        // The cut to the window keeps paint_backdrop inside the pixel array, as it checks no
        // bounds itself.
        const PixelBox shown = overlap(box, window);
        if (shown.empty()) continue;
        // The marks are drawn over everything: one under a changed box is drawn whole.
        const auto meets = [&](const PixelBox& mark) { return !overlap(mark, shown).empty(); };
        if (std::any_of(marks_.begin(), marks_.end(), meets)) return std::nullopt;
        changed.push_back(shown);
    }
    return changed;
}

// The box must lie inside the picture. One row offset serves both pictures, so the backdrop must
// have the same width: at width 100, row 2 starts at pixel 200 in each.
void Composition::paint_backdrop(Pixels& picture, const Backdrop& backdrop, PixelBox box) const {
    for (int y = box.top; y < box.bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * picture.width;
        const auto to = picture.rgba.begin() + static_cast<std::ptrdiff_t>(row);
        if (backdrop.picture) {
            const auto from = backdrop.picture->rgba.begin() + static_cast<std::ptrdiff_t>(row);
            std::copy(from + box.left, from + box.right, to + box.left);
        } else {
            std::fill(to + box.left, to + box.right, backdrop.colour);
        }
    }
}

void Composition::compose(Pixels& picture, PIXPOINT size_px, const Backdrop& backdrop,
                          const std::vector<Layer>& layers, const std::vector<Mark>& marks) {
    const PixelBox window{0, 0, size_px.x, size_px.y};
    if (std::optional<std::vector<PixelBox>> changed = changed_boxes(size_px, backdrop, layers, marks)) {
        painted_ = std::move(*changed);
        for (const PixelBox& box : painted_) {
            paint_backdrop(picture, backdrop, box);
            // All layers are copied, not just the changed one, because others may overlap the box.
            // Keeping their order keeps the stacking of a whole compose.
            for (const Layer& layer : layers) copy_drawn(picture, *layer.picture, layer.position, box);
        }
    } else {
        // The same picture every time: filled anew, not made anew.
        picture.width = size_px.x;
        picture.height = size_px.y;
        if (backdrop.picture) {
            picture.rgba.assign(backdrop.picture->rgba.begin(), backdrop.picture->rgba.end());
        } else {
            picture.rgba.assign(static_cast<std::size_t>(size_px.x) * size_px.y, backdrop.colour);
        }
        for (const Layer& layer : layers) copy_drawn(picture, *layer.picture, layer.position, window);
        for (const Mark& mark : marks) mark.mark->draw(picture, mark.position);
        painted_ = {window};
    }
    composed_ = true;
    size_px_ = size_px;
    // The stored picture pointer is only compared by address later, never read through.
    backdrop_ = backdrop;
    placed_.clear();
    for (const Layer& layer : layers) placed_.push_back({.number = layer.number, .box = box_of(layer)});
    marks_ = boxes_of(marks);
}

}  // namespace panelhost
