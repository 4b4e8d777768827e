/*
 * Builds a gauge's picture from its element tree. The constructor prepares one Art per element and
 * draws the root into a day frame and a night frame; plot copies one of these, or clears the frame
 * when the root is hidden, and draws the other elements over it in tree order. art_[i] belongs to
 * states[i], so plot needs the tree the constructor saw, in the same order. Hiding goes by each
 * element's own failure record, so the children of a hidden element are still drawn unless their
 * own records hide them.
 */
#include "drawing.h"

#include <cstring>
#include <optional>

#include "error.h"

namespace panelhost {

namespace {

bool has(const ELEMENT_HEADER& element, std::uint32_t flag) { return (element.image_flags & flag) != 0; }

// Scaling comes before the change to whole pixels, so fractions count: 10.5 at scale 2 goes in as
// 21, where dropping the half first would give 20.
PIXPOINT drawn_point(double x_px, double y_px, double scale) {
    return {pixel_position(x_px * scale), pixel_position(y_px * scale)};
}

// A loaded image as its element shows it, by day and by night.
struct Lit {
    // Must stay declared before night, whose initialiser reads it: members are initialised in
    // order of declaration.
    Pixels day;
    Pixels night;  // the day picture itself when the element is bright

    Lit(const Pixels& loaded, const ELEMENT_HEADER& element)
        : day(with_transparency(loaded, has(element, image_flag::transparent))),
          night(has(element, image_flag::bright) ? day : dimmed(day)) {}
    const Pixels& at(bool is_night) const { return is_night ? night : day; }
};

struct LitSprite {
    Sprite day;
    Sprite night;

    // Transparency and dimming work on the bitmap's own colours; scaling comes last.
    LitSprite(const Pixels& loaded, const ELEMENT_HEADER& element, double scale) {
        Lit lit(loaded, element);
        day = Sprite(scaled(lit.day, scale));
        night = Sprite(scaled(lit.night, scale));
    }
    const Sprite& at(bool is_night) const { return is_night ? night : day; }
};

}  // namespace

// The value moves the slider in unscaled pixels, and the sum is then scaled: position 10, value
// 50, x_scale 0.5 and scale 2 give (10 + 25) * 2 = 70.
PIXPOINT slider_top_left(const ELEMENT_SLIDER& slider, double x_value, double y_value, double scale) {
    return drawn_point(slider.header.position.x + x_value * slider.x_scale,
                       slider.header.position.y + y_value * slider.y_scale, scale);
}

// One element's prepared pictures: sprites for what is copied (static images, icons,
// sliders), the unscaled picture for the needle, which is turned and scaled as it is drawn,
// and the text box for a string.
struct GaugeDrawing::Art {
    // The element's kind decides which member is filled, and plot reads that member unchecked
    // through the same kinds.
    std::vector<LitSprite> sprites;
    std::optional<Lit> needle;
    std::unique_ptr<TextBox> text;
};

GaugeDrawing::GaugeDrawing(const ElementTree& tree, double scale) : scale_(scale) {
    // The tree must be installed, as front() needs at least one element.
    const ELEMENT_HEADER& root_element = *tree.elements().front().element;
    if (root_element.element_type != ElementKind::static_image) {
        throw HostError("the root, " + describe(root_element) + ", is not a static image: the gauge has no background");
    }
    for (const ElementState& state : tree.elements()) {
        const ELEMENT_HEADER& element = *state.element;
        auto art = std::make_unique<Art>();
        switch (element.element_type) {
            case ElementKind::static_image:
            case ElementKind::slider:
            case ElementKind::icon:
                // Sprites keep the order of the images, so an icon's current_image is also its
                // sprite's index.
                for (const auto& image : state.images) art->sprites.emplace_back(image->pixels, element, scale);
                break;
            case ElementKind::needle: art->needle.emplace(state.images.front()->pixels, element); break;
            case ElementKind::string: art->text = std::make_unique<TextBox>(element_as<ELEMENT_STRING>(element), scale); break;
        }
        art_.push_back(std::move(art));
    }
    // The image record's size already includes the scale, so the frame is not scaled again.
    const IMAGE& root_image = tree.elements().front().images.front()->image;
    frame_ = blank_picture(root_image.dim.x, root_image.dim.y);
    root_day_ = frame_;
    root_night_ = frame_;
    const LitSprite& root = art_.front()->sprites.front();
    const PIXPOINT root_at = drawn_point(root_element.position.x, root_element.position.y, scale);
    root.at(false).draw(root_day_, root_at.x, root_at.y);
    root.at(true).draw(root_night_, root_at.x, root_at.y);
}

GaugeDrawing::~GaugeDrawing() = default;

void GaugeDrawing::plot(const ElementTree& tree, const Failures& failures, bool night) {
    const auto& states = tree.elements();
    const bool root_hidden = failures.hide(states.front().element->failure_record);
    static_assert(nothing_drawn == Rgba{0, 0, 0, 0});  // all bytes zero
    if (root_hidden) {
        std::memset(frame_.rgba.data(), 0, frame_.rgba.size() * sizeof(Rgba));
    } else {
        const Pixels& root = night ? root_night_ : root_day_;
        // Both root pictures began as copies of frame_, so the byte counts agree.
        std::memcpy(frame_.rgba.data(), root.rgba.data(), frame_.rgba.size() * sizeof(Rgba));
    }
    // The root is in the frame already, or hidden, so drawing starts at its first descendant.
    for (std::size_t i = 1; i < states.size(); ++i) {
        const ElementState& state = states[i];
        const ELEMENT_HEADER& element = *state.element;
        const Art& art = *art_[i];
        if (failures.hide(element.failure_record)) continue;
        const PIXPOINT position = drawn_point(element.position.x, element.position.y, scale_);
        switch (element.element_type) {
            case ElementKind::static_image: art.sprites.front().at(night).draw(frame_, position.x, position.y); break;
            case ElementKind::icon:
                // update admits only an index below the number of images, and install loaded that
                // many; before the first update the index is 0.
                art.sprites[state.current_image].at(night).draw(frame_, position.x, position.y);
                break;
            case ElementKind::slider: {
                const PIXPOINT top_left =
                    slider_top_left(element_as<ELEMENT_SLIDER>(element), state.x_value, state.y_value, scale_);
                art.sprites.front().at(night).draw(frame_, top_left.x, top_left.y);
                break;
            }
            case ElementKind::needle: {
                // The pivot pixel's centre; the bitmap points right (90 degrees) unturned.
                const PointPx pivot{(element.position.x + 0.5) * scale_, (element.position.y + 0.5) * scale_};
                // A needle at 90 degrees is turned by 0, one at 0 degrees by -90. The picture is
                // turned and scaled in this one call, from its unscaled pixels.
                draw_turned(frame_, art.needle->at(night), element.reference, pivot, state.needle_degrees - 90.0,
                            scale_);
                break;
            }
            case ElementKind::string:
                // The returned reference is used within this statement, before another text could
                // empty the box's map.
                art.text->picture(state.text->contents(), night).draw(frame_, position.x, position.y);
                break;
        }
    }
}

}  // namespace panelhost
