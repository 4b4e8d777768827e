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

void GaugeDrawing::plot(const ElementTree& tree, const Failures& failures, bool night) {
    const auto& states = tree.elements();
    const bool root_hidden = failures.hide(states.front().element->failure_record);
    static_assert(nothing_drawn == Rgba{0, 0, 0, 0});  // all bytes zero
    if (root_hidden) {
        std::memset(frame_.rgba.data(), 0, frame_.rgba.size() * sizeof(Rgba));
    } else {
        const Pixels& root = root_alone(states.front(), night);
        std::memcpy(frame_.rgba.data(), root.rgba.data(), frame_.rgba.size() * sizeof(Rgba));
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        if (failures.hide(states[i].element->failure_record)) continue;
        art_[i]->draw(frame_, states[i], night);
    }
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
