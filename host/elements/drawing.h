// Drawing a gauge: element_list_plot's work. At install every element's kind prepares its
// pictures once (scaled, transparency applied; the dimmed copies for the night when first
// drawn at night); a frame is then drawn from them into an RGBA picture of the gauge's size
// at the drawing scale.
//
// The frame is the background's size at the drawing scale; what an element draws outside it
// is cut off. Positions are gauge pixels times the scale, x by the x scale and y by the y
// scale, made whole by one rule, round half up (pixel_position). Where no element draws, the
// frame is transparent black (0, 0, 0, 0).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "draw/raster.h"
#include "elements/element_tree.h"
#include "base/failures.h"

namespace panelhost {

class GaugeDrawing {
public:
    // Prepares the pictures of every element of the installed tree. Throws HostError when
    // the root is no static image, or a string's font or drawing surface cannot be made.
    GaugeDrawing(const ElementTree& tree, Scale scale);
    ~GaugeDrawing();
    GaugeDrawing(const GaugeDrawing&) = delete;
    GaugeDrawing& operator=(const GaugeDrawing&) = delete;

    // Draws the tree as the last update left it: each element over its parent, in tree
    // order; an element whose failure list hides it now is left out (its children answer to
    // their own lists); at night the elements without the bright flag are dimmed. Where
    // every element would be drawn as the last plot drew it, by the same light, the frame
    // is left as it is.
    void plot(const ElementTree& tree, const Failures& failures, bool night);

    // The last frame drawn: the root's size at the drawing scale; nothing drawn before the
    // first plot.
    const Pixels& frame() const { return frame_; }
    // Which frame that is: a number of its own for every frame drawn anew by any gauge's
    // drawing, so that what copies the frame can tell whether it changed; 0 before the
    // first plot.
    std::uint64_t frame_number() const { return frame_number_; }

private:
    // The root drawn alone, by day or by night: each frame starts as a copy of one, made
    // when first needed.
    const Pixels& root_alone(const ElementState& root, bool night);
    // Whether the tree would be drawn as the last plot drew it.
    bool drawn_as_now(const ElementTree& tree, const std::vector<bool>& hidden, bool night) const;

    std::vector<std::unique_ptr<ElementArt>> art_;  // one per element, in the tree's order
    std::optional<Pixels> root_day_;
    std::optional<Pixels> root_night_;
    Pixels frame_;
    std::uint64_t frame_number_ = 0;
    // How the last plot drew: which elements it left out (none listed until a frame is
    // drawn whole), and by which light.
    std::vector<bool> hidden_;
    bool night_ = false;
};

}  // namespace panelhost
