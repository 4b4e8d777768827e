/*
 * Maps a kind number to its row and holds the helpers that the kinds share: naming an element for
 * messages, loading a bitmap into its state and asking its update callback for a value.
 */
#include "elements/element_kind.h"

#include <array>

#include "elements/icon.h"
#include "elements/needle.h"
#include "elements/slider.h"
#include "elements/static_image.h"
#include "elements/string.h"
#include "base/module_call.h"
#include "base/stdcall_call.h"
#include "base/text_format.h"

namespace panelhost {

const ElementKindRow* element_kind(ElementKind kind) {
    constexpr auto number = [](ElementKind k) { return static_cast<std::size_t>(k); };
    // Each row at its kind's number, up to the last kind.
    static const auto kinds = [&] {
        std::array<const ElementKindRow*, number(last_element_kind) + 1> by_number{};
        by_number[number(ElementKind::static_image)] = &static_image_kind;
        by_number[number(ElementKind::needle)] = &needle_kind;
        by_number[number(ElementKind::string)] = &string_kind;
        by_number[number(ElementKind::slider)] = &slider_kind;
        by_number[number(ElementKind::icon)] = &icon_kind;
        return by_number;
    }();
    // A number past the last kind gives null instead of a read outside the table, and a number
    // without a row is null from the array's empty braces.
    return number(kind) < kinds.size() ? kinds[number(kind)] : nullptr;
}

std::string describe(const ELEMENT_HEADER& element) {
    const ElementKindRow* kind = element_kind(element.element_type);
    std::string text = kind ? kind->name() : "element";
    if (element.resource_id == no_bitmap) return text;
    return text + " (bitmap " + hex(static_cast<std::uint32_t>(element.resource_id)) + ")";
}

// The state owns the image and the caller only borrows the record. Its address stays good when the
// vector grows, because the vector moves the owning pointers and not the images.
IMAGE* ImageSource::load(ElementState& state, std::int32_t resource_id) const {
    state.images.push_back(load_image(resource_file_handle, resource_id, scale));
    return &state.images.back()->image;
}

double callback_value(Journal& journal, const ELEMENT_HEADER& element, MODULE_VAR& token, UpdateCallback callback) {
    // Without a callback the token's number is used as update stored it, so the token records must
    // be refreshed first.
    if (!callback) return token.value.number;
    return call_module(journal, [&] { return describe(element) + " update callback"; },
                       [&] { return call_stdcall(callback, &token); });
}

}  // namespace panelhost
