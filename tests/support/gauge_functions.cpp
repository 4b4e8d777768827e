/*
 * Collects typed pointers to a gauge's callback-bearing records, depth first through the element
 * tree and then along the mouse-area list. The results point into the caller's records and own
 * nothing, so those records must outlive them.
 */
#include "gauge_functions.h"

#include <cstddef>
#include <stdexcept>

namespace gaugetest {

namespace {

constexpr std::size_t most_records = 256;

void walk_tree(ELEMENT_HEADER& element, GaugeFunctions& found, std::size_t depth) {
    // A tree that loops back on itself would recurse without end; the depth limit turns that into
    // an exception.
    if (depth > most_records) throw std::runtime_error("the element tree does not end");
    switch (element.element_type) {
    case ElementKind::icon:
        // The element kind alone decides the cast, which relies on the header lying at the start
        // of the full record.
        found.icons.push_back(reinterpret_cast<ELEMENT_ICON*>(&element));
        break;
    case ElementKind::needle:
        found.needles.push_back(reinterpret_cast<ELEMENT_NEEDLE*>(&element));
        break;
    case ElementKind::string:
        found.strings.push_back(reinterpret_cast<ELEMENT_STRING*>(&element));
        break;
    case ElementKind::static_image:
    case ElementKind::slider:
        break;
    }
    if (element.next_element == nullptr) return;
    for (std::size_t i = 0; element.next_element[i] != nullptr; ++i) {
        if (i > most_records) throw std::runtime_error("a next list does not end");
        walk_tree(*element.next_element[i], found, depth + 1);
    }
}

}  // namespace

GaugeFunctions find_gauge_functions(ELEMENT_HEADER& root, const MOUSERECT* mouse_areas) {
    GaugeFunctions found;
    walk_tree(root, found, 0);
    for (std::size_t i = 0; mouse_areas[i].kind != MouseAreaKind::end_of_list; ++i) {
        if (i > most_records) throw std::runtime_error("the mouse-area list does not end");
        const MOUSERECT& area = mouse_areas[i];
        // Children without a function are passed over, so callers can call each collected entry's
        // function.
        if (area.kind == MouseAreaKind::child && area.mouse_function != nullptr) found.mouse_children.push_back(&area);
    }
    return found;
}

}  // namespace gaugetest
