/*
 * Shows one of several bitmaps, picked by a number that the module's callback returns. The kind's
 * attach loads the images and hangs their array on the module's record, update turns the
 * callback's number into a checked index in IconState, and the art that prepare builds draws the
 * sprite of that index. Update and drawing meet in that index alone, so attach must have created
 * the state before the rest runs.
 */
#include "elements/icon.h"

#include <cmath>

#include "draw/lit.h"
#include "base/error.h"
#include "facts/fact_tree.h"
#include "base/text_format.h"

namespace panelhost {

namespace {

ELEMENT_ICON& record(ELEMENT_HEADER& e) { return element_as<ELEMENT_ICON>(e); }
const ELEMENT_ICON& record(const ELEMENT_HEADER& e) { return element_as<ELEMENT_ICON>(e); }

class IconArt final : public ElementArt {
  public:
    IconArt(const ElementState& state, Scale scale)
        : at_(drawn_point(state.element->position.x, state.element->position.y, scale)) {
        // The sprites keep the order of state.images, so one index serves both lists.
        for (const auto& image : state.images) sprites_.push_back(lit_sprite(image->pixels, *state.element, scale));
    }
    void draw(Pixels& frame, const ElementState& state, bool night) override {
        // Remembered so that drawn_as_now can tell whether a later update chose another image.
        drawn_image_ = state.as<IconState>().current_image;
        // The index is not checked here: update lets through just those below the number of images
        // loaded, and attach refuses an icon with none, which makes the starting index 0 good.
        sprites_[drawn_image_].at(night).draw(frame, at_.x, at_.y);
    }
    bool drawn_as_now(const ElementState& state) const override {
        return state.as<IconState>().current_image == drawn_image_;
    }

  private:
    std::vector<LitSprite> sprites_;
    PIXPOINT at_;
    std::uint32_t drawn_image_ = 0;
};

class IconKind final : public ElementKindRow {
  public:
    const char* name() const override { return "icon"; }
    bool host_field_set(const ELEMENT_HEADER& e) const override { return record(e).image_sets != nullptr; }
    void clear_host_field(ELEMENT_HEADER& e) const override { record(e).image_sets = nullptr; }
    std::vector<MODULE_VAR*> token_records(ELEMENT_HEADER& e) const override { return {&record(e).token}; }
    std::string record_fault(const ELEMENT_HEADER& e, const ModuleImage& image) const override {
        return whole_record_fault<ELEMENT_ICON>(e, image);
    }

    void attach(ElementState& state, const ImageSource& images) const override {
        ELEMENT_ICON& icon = record(*state.element);
        // The state starts at image 0, so there must be at least one.
        if (icon.number_of_images == 0) throw HostError(describe(*state.element) + " has no images");
        auto icon_state = std::make_unique<IconState>();
        for (std::uint32_t i = 0; i < icon.number_of_images; ++i) {
            // With resource_id 100 and three images this loads bitmaps 100, 103 and 106.
            const std::int32_t bitmap = state.element->resource_id + 3 * static_cast<std::int32_t>(i);
            icon_state->image_sets.push_back({.final = images.load(state, bitmap)});
        }
        // Taken after the last push_back, since growth may move the array. Moving the unique_ptr
        // below leaves the vector where it is, so the address holds as long as the state does.
        icon.image_sets = icon_state->image_sets.data();
        state.kind_state = std::move(icon_state);
    }

    void update(ElementState& state, Journal& journal) const override {
        ELEMENT_ICON& icon = record(*state.element);
        // Without a callback the icon stays on its current image, which is 0 after attach.
        if (!icon.update_callback) return;
        const double chosen = callback_value(journal, *state.element, icon.token, icon.update_callback);
        // Truncated toward zero like every float-to-integer conversion of the panel system,
        // then checked: -0.5 is image 0, while -1, N, NaN and infinities name no image.
        // Against the images loaded at install: the module may change its count since.
        const std::size_t loaded = state.images.size();
        const double index = std::trunc(chosen);
        // Written as a negated range so that NaN, which fails both comparisons, also throws. With
        // 4 images loaded, 3.9 becomes 3 and passes, while 4.0 throws and leaves the previous
        // image chosen.
        if (!(index >= 0.0 && index < static_cast<double>(loaded))) {
            throw HostError(describe(*state.element) + ": update callback chose image " + number(chosen) + " of " +
                            std::to_string(loaded));
        }
        state.as<IconState>().current_image = static_cast<std::uint32_t>(index);
    }

    std::unique_ptr<ElementArt> prepare(const ElementState& state, Scale scale) const override {
        return std::make_unique<IconArt>(state, scale);
    }

    void add_record_facts(const ELEMENT_HEADER& e, Fact& facts) const override {
        const ELEMENT_ICON& icon = record(e);
        facts.add("token", std::int64_t{icon.token.id});
        facts.add("update_callback", icon.update_callback != nullptr);
        // This field and the next three are reported as the record holds them; update and the art
        // do not use them.
        facts.add("switch_type", std::int64_t{icon.switch_type});
        facts.add("switch_count", std::int64_t{icon.switch_count});
        facts.add("scale", icon.scale);
        facts.add("offset", std::int64_t{icon.offset});
        facts.add("images", std::int64_t{icon.number_of_images});
    }
    void add_state_facts(const ElementState& state, Scale, Fact& facts) const override {
        facts.add("image", std::int64_t{state.as<IconState>().current_image});
    }
};

const IconKind row{};

}  // namespace

const ElementKindRow& icon_kind = row;

}  // namespace panelhost
