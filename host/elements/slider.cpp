/*
 * Moves one bitmap along two independent axes. Each update stores the two axis values in
 * SliderState, which attach creates, and a single function turns them, together with the record's
 * position and axis scales, into a pixel. Drawing, the redraw test and the reported facts all go
 * through that function, so they cannot disagree about the place.
 */
#include "elements/slider.h"

#include "draw/lit.h"
#include "facts/shapes.h"

namespace panelhost {

namespace {

ELEMENT_SLIDER& record(ELEMENT_HEADER& e) { return element_as<ELEMENT_SLIDER>(e); }
const ELEMENT_SLIDER& record(const ELEMENT_HEADER& e) { return element_as<ELEMENT_SLIDER>(e); }

// Position and axis scales are read from the live record at each call, so a change by the module
// counts even between updates.
PIXPOINT top_left(const ElementState& state, Scale scale) {
    const auto& slider = state.as<SliderState>();
    return slider_top_left(record(*state.element), slider.x_value, slider.y_value, scale);
}

class SliderArt final : public ElementArt {
  public:
    // Lit and scaled once; moving the slider changes just where this sprite is put.
    SliderArt(const ElementState& state, Scale scale)
        : sprite_(lit_sprite(state.images.front()->pixels, *state.element, scale)), scale_(scale) {}
    void draw(Pixels& frame, const ElementState& state, bool night) override {
        drawn_at_ = top_left(state, scale_);
        sprite_.at(night).draw(frame, drawn_at_.x, drawn_at_.y);
    }
    // Compares pixels, not values. At position 100, axis scale 0.5 and drawing scale 1, the values
    // 10.2 and 10.4 give 105.1 and 105.2, the same pixel, so no redraw is asked for.
    bool drawn_as_now(const ElementState& state) const override {
        return same_point(top_left(state, scale_), drawn_at_);
    }

  private:
    LitSprite sprite_;
    Scale scale_;
    PIXPOINT drawn_at_{};
};

class SliderKind final : public ElementKindRow {
  public:
    const char* name() const override { return "slider"; }
    bool host_field_set(const ELEMENT_HEADER& e) const override { return record(e).image.final != nullptr; }
    void clear_host_field(ELEMENT_HEADER& e) const override { record(e).image.final = nullptr; }
    std::vector<MODULE_VAR*> token_records(ELEMENT_HEADER& e) const override {
        // This order gives the index that record_shown receives: 0 for x, 1 for y.
        return {&record(e).x_token, &record(e).y_token};
    }
    // An axis at scale 0 moves the slider by nothing, whatever its token holds.
    bool record_shown(const ELEMENT_HEADER& e, std::size_t index) const override {
        return (index == 0 ? record(e).x_scale : record(e).y_scale) != 0.0;
    }
    std::string record_fault(const ELEMENT_HEADER& e, const ModuleImage& image) const override {
        return whole_record_fault<ELEMENT_SLIDER>(e, image);
    }

    void attach(ElementState& state, const ImageSource& images) const override {
        // The image record goes into the module's record, while the art takes its pixels from
        // state.images.
        record(*state.element).image.final = images.load(state, state.element->resource_id);
        state.kind_state = std::make_unique<SliderState>();
    }
    void update(ElementState& state, Journal& journal) const override {
        ELEMENT_SLIDER& slider = record(*state.element);
        auto& values = state.as<SliderState>();
        // Both axes are asked, x before y, even when an axis scale is 0. If the y call throws,
        // x_value already holds its new value.
        values.x_value = callback_value(journal, *state.element, slider.x_token, slider.x_callback);
        values.y_value = callback_value(journal, *state.element, slider.y_token, slider.y_callback);
    }
    std::unique_ptr<ElementArt> prepare(const ElementState& state, Scale scale) const override {
        return std::make_unique<SliderArt>(state, scale);
    }

    void add_record_facts(const ELEMENT_HEADER& e, Fact& facts) const override {
        const ELEMENT_SLIDER& slider = record(e);
        facts.add("x_token", std::int64_t{slider.x_token.id});
        facts.add("x_callback", slider.x_callback != nullptr);
        facts.add("x_scale", slider.x_scale);
        facts.add("y_token", std::int64_t{slider.y_token.id});
        facts.add("y_callback", slider.y_callback != nullptr);
        facts.add("y_scale", slider.y_scale);
    }
    void add_state_facts(const ElementState& state, Scale scale, Fact& facts) const override {
        const auto& slider = state.as<SliderState>();
        facts.add("x_value", slider.x_value);
        facts.add("y_value", slider.y_value);
        // Worked out from the present values at the scale passed in, so it need not be the place
        // of the last draw.
        facts.add("top_left_drawn_px", point_fact(top_left(state, scale)));
    }
};

// One row serves every slider: it has no fields of its own, and what belongs to a single slider
// sits in its ElementState.
const SliderKind row{};

}  // namespace

// With position x 100, value 4, axis scale 2.5 and drawing scale 2, x is 100 + 10 = 110, then 220.
// A negative axis scale moves the image left or up for positive values.
PIXPOINT slider_top_left(const ELEMENT_SLIDER& slider, double x_value, double y_value, Scale scale) {
    return drawn_point(slider.header.position.x + x_value * slider.x_scale,
                       slider.header.position.y + y_value * slider.y_scale, scale);
}

const ElementKindRow& slider_kind = row;

}  // namespace panelhost
