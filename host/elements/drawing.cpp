/*
 * Paints a gauge's frame by starting from a kept picture of the root and letting each further
 * element's art draw over it. The constructor prepares one art per element, so index i means the
 * same element in art_, in the tree's states and in the hidden list; plot must be given the tree
 * it was built from. A plot that would change nothing returns before touching the frame or its
 * number.
 */
#include "elements/drawing.h"

#include <cstring>

#include "elements/static_image.h"
#include "base/error.h"

namespace panelhost {

GaugeDrawing::GaugeDrawing(const ElementTree& tree, Scale scale) {
    const ElementState& root = tree.elements().front();
    if (root.kind != &static_image_kind) {
        throw HostError("the root, " + describe(*root.element) + ", is not a static image: the gauge has no background");
    }
    for (const ElementState& state : tree.elements()) art_.push_back(state.kind->prepare(state, scale));
    const IMAGE& background = tree.background();
    frame_ = blank_picture(background.dim.x, background.dim.y);
}

GaugeDrawing::~GaugeDrawing() = default;

// Comparing the hidden lists first also shows that every unhidden element was drawn in the last
// whole frame, as its art must have been before it is asked. The root needs no question: its
// picture depends only on the light here.
bool GaugeDrawing::drawn_as_now(const ElementTree& tree, const std::vector<bool>& hidden, bool night) const {
    if (hidden != hidden_ || night != night_) return false;
    const auto& states = tree.elements();
    for (std::size_t i = 1; i < states.size(); ++i) {
        if (!hidden[i] && !art_[i]->drawn_as_now(states[i])) return false;
    }
    return true;
}

void GaugeDrawing::plot(const ElementTree& tree, const Failures& failures, bool night) {
    const auto& states = tree.elements();
    std::vector<bool> hidden(states.size());
    for (std::size_t i = 0; i < states.size(); ++i) hidden[i] = failures.hide(states[i].element->failure_record);
    if (drawn_as_now(tree, hidden, night)) return;
    static std::uint64_t frames_drawn = 0;
    frame_number_ = ++frames_drawn;
    // An empty list never equals one with an entry per element, so the next plot cannot take a
    // half-drawn frame for a finished one.
    hidden_.clear();  // until the frame is drawn whole: a draw that throws is done again
    static_assert(nothing_drawn == Rgba{0, 0, 0, 0});  // all bytes zero
    if (hidden.front()) {
        std::memset(frame_.rgba.data(), 0, frame_.rgba.size() * sizeof(Rgba));
    } else {
        const Pixels& root = root_alone(states.front(), night);
        std::memcpy(frame_.rgba.data(), root.rgba.data(), frame_.rgba.size() * sizeof(Rgba));
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        if (!hidden[i]) art_[i]->draw(frame_, states[i], night);
    }
    hidden_ = std::move(hidden);
    night_ = night;
}

const Pixels& GaugeDrawing::root_alone(const ElementState& root, bool night) {
    std::optional<Pixels>& alone = night ? root_night_ : root_day_;
    if (!alone) {
        alone = blank_picture(frame_.width, frame_.height);
        art_.front()->draw(*alone, root, night);
    }
    return *alone;
}

}  // namespace panelhost
