/*
 * Lends host-owned images, image arrays and text buffers to a module's elements, passes token
 * values and callback results through them, and takes everything back. install walks and checks
 * the whole tree before it writes to an element; update works only between install and kill. Both
 * kill and the destructor go through release, which clears the module's pointers before it frees
 * what they point to. The states hold plain pointers to the module's elements, so these must
 * outlive the installed tree. An empty list of states is what counts as not installed.
 */
#include "element_tree.h"

#include <cmath>
#include <set>

#include "error.h"
#include "module_call.h"
#include "text_format.h"
#include "token_store.h"

namespace panelhost {

namespace {

// Visits each field of the module's element that install fills: null as built, cleared
// again by kill.
template <class Visit>
void for_each_host_field(ELEMENT_HEADER& element, Visit visit) {
    switch (element.element_type) {
        case ElementKind::static_image: visit(element_as<ELEMENT_STATIC_IMAGE>(element).image.final); break;
        case ElementKind::icon: visit(element_as<ELEMENT_ICON>(element).image_sets); break;
        case ElementKind::slider: visit(element_as<ELEMENT_SLIDER>(element).image.final); break;
        case ElementKind::needle: visit(element_as<ELEMENT_NEEDLE>(element).needle_image.final); break;
        case ElementKind::string: visit(element_as<ELEMENT_STRING>(element).text); break;
    }
}

// Walks depth first and records an element before its children: a root with children A and B,
// where A has child C, gives root, A, C, B with depths 0, 1, 2, 1.
void collect(ELEMENT_HEADER* element, std::size_t depth, std::vector<ElementState>& states,
             std::set<ELEMENT_HEADER*>& seen) {
    // Checked first, because the kind decides which record the header is later cast to.
    if (!kind_name(element->element_type)) {
        throw HostError("element of unknown kind " + std::to_string(static_cast<std::uint32_t>(element->element_type)));
    }
    // This also ends a loop in the tree, which would otherwise recurse without end, and keeps one
    // element from being attached twice.
    if (!seen.insert(element).second) throw HostError(describe(*element) + " appears twice in the tree");
    states.push_back({.element = element, .depth = depth});
    // The child list is an array of pointers ended by null; a null array means no children.
    for (auto child = element->next_element; child && *child; ++child) collect(*child, depth + 1, states, seen);
}

// An axis or needle value: the update callback's result, or else the token's value.
double callback_value(Journal& journal, const ELEMENT_HEADER& element, MODULE_VAR& token, UpdateCallback callback) {
    if (!callback) return token.value.number;
    return call_module(journal, [&] { return describe(element) + " update callback"; }, [&] { return callback(&token); });
}

}  // namespace

const char* kind_name(ElementKind kind) {
    switch (kind) {
        case ElementKind::static_image: return "static image";
        case ElementKind::needle: return "needle";
        case ElementKind::string: return "string";
        case ElementKind::slider: return "slider";
        case ElementKind::icon: return "icon";
    }
    // Reached when the number in the module's record is none of the enumerators; collect relies on
    // this null to refuse it.
    return nullptr;
}

// The pointers lead into the element itself, so what update writes through them is what the module
// reads.
std::vector<MODULE_VAR*> token_records(ELEMENT_HEADER& element) {
    switch (element.element_type) {
        case ElementKind::icon: return {&element_as<ELEMENT_ICON>(element).token};
        case ElementKind::slider: return {&element_as<ELEMENT_SLIDER>(element).x_token, &element_as<ELEMENT_SLIDER>(element).y_token};
        case ElementKind::needle: return {&element_as<ELEMENT_NEEDLE>(element).token};
        case ElementKind::string: {
            auto& tokens = element_as<ELEMENT_STRING>(element).tokens;
            return {&tokens[0], &tokens[1], &tokens[2]};
        }
        case ElementKind::static_image: break;
    }
    return {};
}

std::string describe(const ELEMENT_HEADER& element) {
    const char* kind = kind_name(element.element_type);
    std::string text = kind ? kind : "element";
    // An id of -1 is not shown as a bitmap number.
    if (element.resource_id == -1) return text;
    return text + " (bitmap " + hex(static_cast<std::uint32_t>(element.resource_id)) + ")";
}

void ElementTree::install(ELEMENT_HEADER* root, void* resource_file_handle, double scale) {
    if (installed()) throw HostError("the element tree is installed already");
    if (!root) throw HostError("no root element");
    // The list is built locally, so a throw from the checks below leaves the tree not installed
    // and the module's elements untouched.
    std::vector<ElementState> states;
    std::set<ELEMENT_HEADER*> seen;
    collect(root, 0, states, seen);
    for (const ElementState& state : states) {
        // All fields are checked before one is attached. A tree refused here never reaches
        // release, so a field that was set already keeps its value.
        for_each_host_field(*state.element, [&](auto* field) {
            if (field) {
                throw HostError(state.element == root ? "the root's image field is set already"
                                                      : describe(*state.element) + ": a field of the host's is set already");
            }
        });
    }
    // The states move in before attaching, because release works on states_ and must find them
    // when a load throws half-way. Elements not reached by then have null fields, which clearing
    // leaves as they are.
    states_ = std::move(states);
    try {
        for (ElementState& state : states_) attach(state, resource_file_handle, scale);
    } catch (...) {
        release();
        throw;
    }
}

void ElementTree::attach(ElementState& state, void* resource_file_handle, double scale) {
    ELEMENT_HEADER& element = *state.element;
    // Each image is held through its own unique_ptr, so the address returned stays valid when the
    // vector grows.
    auto load = [&](std::int32_t resource_id) -> IMAGE* {
        state.images.push_back(load_image(resource_file_handle, resource_id, scale));
        return &state.images.back()->image;
    };
    switch (element.element_type) {
        case ElementKind::static_image: element_as<ELEMENT_STATIC_IMAGE>(element).image.final = load(element.resource_id); break;
        case ElementKind::slider: element_as<ELEMENT_SLIDER>(element).image.final = load(element.resource_id); break;
        case ElementKind::needle: {
            auto& needle = element_as<ELEMENT_NEEDLE>(element);
            needle.needle_image.final = load(element.resource_id);
            state.needle_scale = needle_scale(needle.nonlinearity, needle.nonlinearity_entries, element.position);
            // Until the first update the needle stands at the angle for value 0; needle_placed
            // stays false.
            state.needle_degrees = goal_degrees(state.needle_scale, 0.0);
            break;
        }
        case ElementKind::icon: {
            auto& icon = element_as<ELEMENT_ICON>(element);
            if (icon.number_of_images == 0) throw HostError(describe(element) + " has no images");
            for (std::uint32_t i = 0; i < icon.number_of_images; ++i) {
                // An icon's bitmaps lie three ids apart: with a first id of 0x2000, image 2 is
                // bitmap 0x2006.
                state.image_sets.push_back({.final = load(element.resource_id + 3 * static_cast<std::int32_t>(i))});
            }
            // Taken after the last push_back, since growing the vector moves the array.
            icon.image_sets = state.image_sets.data();
            break;
        }
        case ElementKind::string: {
            auto& string = element_as<ELEMENT_STRING>(element);
            // One more than the element's character limit, for the null that ends the text: a
            // limit of 8 gives 9.
            state.text = std::make_unique<TextBuffer>(std::size_t{string.max_characters} + 1);
            string.text = state.text->text();
            break;
        }
    }
}

// Elements are handled one after another, so a throw leaves those before it with new values and
// those after it with the values of the last update.
void ElementTree::update(const TokenStore& tokens) {
    if (!installed()) throw HostError("the element tree is not installed");
    for (ElementState& state : states_) {
        ELEMENT_HEADER& element = *state.element;
        // All of this element's tokens are refreshed before its callback runs, but elements later
        // in the tree still hold their old ones at that point.
        for (MODULE_VAR* record : token_records(element)) {
            // The old value must be saved before the next line overwrites it.
            record->previous = record->value;
            record->value = tokens.value(record->id);
        }
        switch (element.element_type) {
            case ElementKind::static_image: break;
            case ElementKind::icon: {
                auto& icon = element_as<ELEMENT_ICON>(element);
                // Without a callback the icon stays at image 0.
                if (!icon.update_callback) break;
                const double chosen = callback_value(journal_, element, icon.token, icon.update_callback);
                // Truncated toward zero like every float-to-integer conversion of the panel
                // system, then checked: -0.5 is image 0, while -1, N, NaN and infinities
                // name no image.
                const double index = std::trunc(chosen);
                // Written as a negated range because every comparison with NaN is false, so NaN
                // ends up refused. With 3 images, 2.9 becomes 2 and passes, while 3.0 throws. The
                // check must come before the cast, which is undefined for values the integer
                // cannot hold.
                if (!(index >= 0.0 && index < icon.number_of_images)) {
                    throw HostError(describe(element) + ": update callback chose image " + number(chosen) + " of " +
                                    std::to_string(icon.number_of_images));
                }
                state.current_image = static_cast<std::uint32_t>(index);
                break;
            }
            case ElementKind::slider: {
                auto& slider = element_as<ELEMENT_SLIDER>(element);
                state.x_value = callback_value(journal_, element, slider.x_token, slider.x_callback);
                state.y_value = callback_value(journal_, element, slider.y_token, slider.y_callback);
                break;
            }
            case ElementKind::needle: {
                auto& needle = element_as<ELEMENT_NEEDLE>(element);
                state.needle_value = callback_value(journal_, element, needle.token, needle.update_callback);
                // Straight to its goal on the first update, then by the largest turn at most.
                const double goal = goal_degrees(state.needle_scale, state.needle_value);
                // needle_placed marks the first update, as needle_degrees already holds an angle
                // from install.
                state.needle_degrees = state.needle_placed
                                           ? turned_degrees(state.needle_degrees, goal, needle.max_degrees_per_tick)
                                           : goal;
                state.needle_placed = true;
                break;
            }
            case ElementKind::string: {
                auto& string = element_as<ELEMENT_STRING>(element);
                // The callback is handed only the first token's number; the other two tokens are
                // refreshed in the record all the same.
                const double value = string.tokens[0].value.number;
                state.readout_value = value;
                if (string.readout_callback) {
                    call_module(journal_, [&] { return describe(element) + " readout callback"; },
                                [&] { return string.readout_callback(value); });
                }
                // Checked straight after the string's own callback, so the error names the element
                // whose buffer was overrun.
                if (!state.text->intact()) {
                    throw HostError(describe(element) + ": the readout wrote outside its " +
                                    std::to_string(state.text->capacity_bytes()) + "-byte text buffer");
                }
                break;
            }
        }
    }
}

void ElementTree::kill() {
    if (!installed()) throw HostError("the element tree is not installed");
    // The buffers are checked before release frees them, and the error is thrown only afterwards,
    // so the tree is released either way. The description is copied because the states are gone by
    // then; with several overruns the last one is named.
    std::string overrun;
    for (const ElementState& state : states_) {
        if (state.text && !state.text->intact()) overrun = describe(*state.element);
    }
    release();
    if (!overrun.empty()) throw HostError(overrun + ": a readout had written outside the text buffer");
}

void ElementTree::release() {
    // The lambda takes the pointer by reference so that the null lands in the module's record.
    // This comes before clear, which frees the objects, so the module is not left with pointers to
    // freed memory. With no states both steps do nothing, so the destructor may follow kill.
    for (ElementState& state : states_) for_each_host_field(*state.element, [](auto*& field) { field = nullptr; });
    states_.clear();
}

const ElementState& ElementTree::state(const ELEMENT_HEADER& element) const {
    for (const ElementState& state : states_) {
        // Elements are matched by address, not by content.
        if (state.element == &element) return state;
    }
    throw HostError(describe(element) + " is not in the installed tree");
}

std::vector<std::string> ElementTree::held() const {
    std::size_t images = 0, image_sets = 0, text_buffers = 0;
    for (const ElementState& state : states_) {
        images += state.images.size();
        // Arrays count once per icon: one icon with three images gives "3 images" and "1 icon
        // image array".
        image_sets += state.image_sets.empty() ? 0 : 1;
        text_buffers += state.text ? 1 : 0;
    }
    std::vector<std::string> held;
    auto count = [&](std::size_t n, const char* what) {
        // Zero counts are left out, so an empty result means that nothing is held.
        if (n > 0) held.push_back(std::to_string(n) + " " + what);
    };
    count(images, images == 1 ? "image" : "images");
    count(image_sets, image_sets == 1 ? "icon image array" : "icon image arrays");
    count(text_buffers, text_buffers == 1 ? "text buffer" : "text buffers");
    return held;
}

}  // namespace panelhost
