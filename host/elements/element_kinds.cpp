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
    // The kinds by number.
    static const std::array<const ElementKindRow*, 5> kinds = {
        &static_image_kind,  // 0
        &needle_kind,        // 1
        &string_kind,        // 2
        &slider_kind,        // 3
        &icon_kind,          // 4
    };
    const auto number = static_cast<std::uint32_t>(kind);
    return number < kinds.size() ? kinds[number] : nullptr;
}

std::string describe(const ELEMENT_HEADER& element) {
    const ElementKindRow* kind = element_kind(element.element_type);
    std::string text = kind ? kind->name() : "element";
    if (element.resource_id == -1) return text;
    return text + " (bitmap " + hex(static_cast<std::uint32_t>(element.resource_id)) + ")";
}

IMAGE* ImageSource::load(ElementState& state, std::int32_t resource_id) const {
    state.images.push_back(load_image(resource_file_handle, resource_id, scale));
    return &state.images.back()->image;
}

double callback_value(Journal& journal, const ELEMENT_HEADER& element, MODULE_VAR& token, UpdateCallback callback) {
    if (!callback) return token.value.number;
    return call_module(journal, [&] { return describe(element) + " update callback"; },
                       [&] { return call_stdcall(callback, &token); });
}

}  // namespace panelhost
