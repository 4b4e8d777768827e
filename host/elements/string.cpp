/*
 * Shows text that a module callback writes into a buffer the host owns. The kind's attach
 * allocates the buffer and puts its address into the module's record, update hands the first
 * token's number to the callback and then checks the buffer's guards, and the art reads the text
 * when it draws. StringState owns the buffer and the record merely points to it, so the state must
 * live as long as the module may write there.
 */
#include "elements/string.h"

#include <algorithm>

#include "draw/lit.h"
#include "draw/text.h"
#include "base/error.h"
#include "facts/shapes.h"
#include "base/module_call.h"
#include "base/stdcall_call.h"
#include "base/text_format.h"

namespace panelhost {

namespace {

ELEMENT_STRING& record(ELEMENT_HEADER& e) { return element_as<ELEMENT_STRING>(e); }
const ELEMENT_STRING& record(const ELEMENT_HEADER& e) { return element_as<ELEMENT_STRING>(e); }

class StringArt final : public ElementArt {
  public:
    // Box and place are fixed here from the record; the text alone is looked up again at each
    // draw.
    StringArt(const ElementState& state, Scale scale)
        : box_(record(*state.element), scale),
          at_(drawn_point(state.element->position.x, state.element->position.y, scale)) {}
    void draw(Pixels& frame, const ElementState& state, bool night) override {
        // Copied into a string of its own: contents() is a view of the buffer, which the next
        // callback overwrites, and comparing the view with itself would never show a change.
        drawn_text_ = state.as<StringState>().text->contents();
        box_.picture(drawn_text_, night).draw(frame, at_.x, at_.y);
    }
    bool drawn_as_now(const ElementState& state) const override {
        return state.as<StringState>().text->contents() == drawn_text_;
    }

  private:
    TextBox box_;
    PIXPOINT at_;
    std::string drawn_text_;
};

class StringKind final : public ElementKindRow {
  public:
    const char* name() const override { return "string"; }
    bool host_field_set(const ELEMENT_HEADER& e) const override { return record(e).text != nullptr; }
    // Clears the module's pointer and frees nothing, as the buffer belongs to the state.
    void clear_host_field(ELEMENT_HEADER& e) const override { record(e).text = nullptr; }
    std::vector<MODULE_VAR*> token_records(ELEMENT_HEADER& e) const override {
        auto& tokens = record(e).tokens;
        return {&tokens[0], &tokens[1], &tokens[2]};
    }
    // The readout's value is the first's; the host calls none of the per-token callbacks
    // that would read the other two.
    bool record_shown(const ELEMENT_HEADER&, std::size_t index) const override { return index == 0; }
    std::string record_fault(const ELEMENT_HEADER& e, const ModuleImage& image) const override {
        return whole_record_fault<ELEMENT_STRING>(e, image);
    }

    void attach(ElementState& state, const ImageSource&) const override {
        ELEMENT_STRING& string = record(*state.element);
        auto string_state = std::make_unique<StringState>();
        // For 8 characters this makes 9 bytes, the last for the NUL. The count is widened first,
        // so that the 1 is added in size_t.
        string_state->text = std::make_unique<TextBuffer>(std::size_t{string.max_characters} + 1);
        // The buffer sits on the heap behind its own pointer, so handing the state over below does
        // not change this address.
        string.text = string_state->text->text();
        state.kind_state = std::move(string_state);
    }
    void update(ElementState& state, Journal& journal) const override {
        ELEMENT_STRING& string = record(*state.element);
        auto& now = state.as<StringState>();
        // Read straight from the token's record; unlike the icon, needle and slider, this kind has
        // no callback that replaces the value.
        const double value = string.tokens[0].value.number;
        // Stored before the call, so the facts name the value handed over even if the call throws.
        now.readout_value = value;
        if (string.readout_callback) {
            call_module(journal, [&] { return describe(*state.element) + " readout callback"; },
                        [&] { return call_stdcall(string.readout_callback, value); });
        }
        // The callback is passed the value and no buffer size, so the guards are examined after
        // each call, before the text is used for drawing.
        if (!now.text->intact()) {
            throw HostError(describe(*state.element) + ": the readout wrote outside its " +
                            std::to_string(now.text->capacity_bytes()) + "-byte text buffer");
        }
    }
    std::unique_ptr<ElementArt> prepare(const ElementState& state, Scale scale) const override {
        return std::make_unique<StringArt>(state, scale);
    }

    void add_record_facts(const ELEMENT_HEADER& e, Fact& facts) const override {
        const ELEMENT_STRING& string = record(e);
        Fact& tokens = facts.add("tokens", Fact::list());
        // All the IDs are listed, although update reads the first token alone.
        for (const MODULE_VAR& token : string.tokens) tokens.push(std::int64_t{token.id});
        facts.add("readout_callback", string.readout_callback != nullptr);
        facts.add("size_gauge_px", size_fact(string.box.x, string.box.y));
        facts.add("text_colour", hex(string.text_color));
        facts.add("background_colour", hex(string.background_color));
        facts.add("highlight_colour", hex(string.highlight_color));
        // A name that fills the whole array has no NUL; the search then ends at the array's end
        // and the full array is taken.
        const char* face_end = std::find(std::begin(string.font_face), std::end(string.font_face), '\0');
        facts.add("font_face", std::string(std::begin(string.font_face), face_end));
        facts.add("font_weight", std::int64_t{string.font_weight});
        facts.add("char_set", std::int64_t{string.char_set});
        facts.add("draw_text_flags", hex(string.draw_text_flags));
        facts.add("characters", std::int64_t{string.max_characters});
    }
    void add_state_facts(const ElementState& state, Scale, Fact& facts) const override {
        const auto& now = state.as<StringState>();
        facts.add("value", now.readout_value);
        facts.add("text", std::string(now.text->contents()));
    }
};

const StringKind row{};

}  // namespace

const ElementKindRow& string_kind = row;

}  // namespace panelhost
