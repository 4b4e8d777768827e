/*
 * Draws one bitmap at one place, with no token, value or callback behind it. The kind's attach
 * loads the image and puts its record into the module's field, and the art from prepare fixes
 * sprite and pixel for good. Nothing is computed at an update, so a redraw differs by the night
 * flag alone.
 */
#include "elements/static_image.h"

#include "draw/lit.h"

namespace panelhost {

namespace {

ELEMENT_STATIC_IMAGE& record(ELEMENT_HEADER& e) { return element_as<ELEMENT_STATIC_IMAGE>(e); }
const ELEMENT_STATIC_IMAGE& record(const ELEMENT_HEADER& e) { return element_as<ELEMENT_STATIC_IMAGE>(e); }

// Empty, but attach still creates one so that kind_state is not null.
class StaticImageState final : public KindState {};

class StaticImageArt final : public ElementArt {
  public:
    StaticImageArt(const ElementState& state, Scale scale)
        : sprite_(lit_sprite(state.images.front()->pixels, *state.element, scale)),
          at_(drawn_point(state.element->position.x, state.element->position.y, scale)) {}
    void draw(Pixels& frame, const ElementState&, bool night) override { sprite_.at(night).draw(frame, at_.x, at_.y); }
    // Its picture and place are fixed at install.
    bool drawn_as_now(const ElementState&) const override { return true; }

  private:
    LitSprite sprite_;
    PIXPOINT at_;
};

class StaticImageKind final : public ElementKindRow {
  public:
    const char* name() const override { return "static image"; }
    bool host_field_set(const ELEMENT_HEADER& e) const override { return record(e).image.final != nullptr; }
    void clear_host_field(ELEMENT_HEADER& e) const override { record(e).image.final = nullptr; }
    // No tokens means there is nothing for the host to look up for this element.
    std::vector<MODULE_VAR*> token_records(ELEMENT_HEADER&) const override { return {}; }
    std::string record_fault(const ELEMENT_HEADER& e, const ModuleImage& image) const override {
        return whole_record_fault<ELEMENT_STATIC_IMAGE>(e, image);
    }

    void attach(ElementState& state, const ImageSource& images) const override {
        record(*state.element).image.final = images.load(state, state.element->resource_id);
        state.kind_state = std::make_unique<StaticImageState>();
    }
    // Must stay without effect on the picture, as drawn_as_now answers true without looking at the
    // state.
    void update(ElementState&, Journal&) const override {}
    std::unique_ptr<ElementArt> prepare(const ElementState& state, Scale scale) const override {
        return std::make_unique<StaticImageArt>(state, scale);
    }

    void add_record_facts(const ELEMENT_HEADER&, Fact&) const override {}
    void add_state_facts(const ElementState&, Scale, Fact&) const override {}
};

const StaticImageKind row{};

}  // namespace

const ElementKindRow& static_image_kind = row;

}  // namespace panelhost
