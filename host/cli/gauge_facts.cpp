/*
 * Turns a gauge's element records and mouse areas into trees of facts, nesting flat lists by depth
 * for elements and by parent pointer for areas. Each node is built by a helper that adds the
 * common fields, and an element's kind adds the fields of its own record and state. With no
 * running gauge, only what the records hold is told.
 */
#include "gauge_facts.h"

#include "facts/shapes.h"
#include "record_names.h"
#include "base/text_format.h"

namespace gaugehost {

namespace {

using panelhost::hex;
using panelhost::point_fact;

Fact failure_list(const FAILURE_RECORD* list) {
    // No list gives an empty fact, which differs from the empty list that a list ended at its
    // first pair gives.
    if (!list) return {};
    Fact pairs = Fact::list();
    // Ended by (0, 0); bounded so that an unended list cannot run on.
    constexpr int most_pairs = 64;
    for (int i = 0; i < most_pairs && list[i].system != FailureSystem::none; ++i) {
        Fact& pair = pairs.push(Fact::record());
        // Through the unsigned 32-bit type first, so that a value with its top bit set comes out
        // positive.
        pair.add("system", std::int64_t{static_cast<std::uint32_t>(list[i].system)});
        pair.add("action", std::int64_t{static_cast<std::uint32_t>(list[i].action)});
    }
    return pairs;
}

Fact image_flag_names(std::uint32_t flags) {
    Fact names = Fact::list();
    if (flags & image_flag::transparent) names.push("transparent");
    if (flags & image_flag::erase) names.push("erase");
    if (flags & image_flag::bright) names.push("bright");
    return names;
}

Fact element_fact(const panelhost::ElementState& state, const panelhost::Gauge* running) {
    const ELEMENT_HEADER& header = *state.element;
    Fact fact = Fact::record();
    fact.add("kind", state.kind->name());
    fact.add("bitmap", header.resource_id == no_bitmap ? Fact() : Fact(std::int64_t{header.resource_id}));
    fact.add("position_gauge_px", point_fact(header.position));
    fact.add("reference_gauge_px", point_fact(header.reference));
    fact.add("image_flags", hex(header.image_flags));
    fact.add("image_flag_names", image_flag_names(header.image_flags));
    fact.add("failures", failure_list(header.failure_record));
    state.kind->add_record_facts(header, fact);
    // Whether an element is drawn, and its state at the gauge's scale, exist only while a gauge
    // runs; otherwise both fields are left out.
    if (running) {
        fact.add("drawn", running->drawn(header));
        Fact& now = fact.add("state", Fact::record());
        state.kind->add_state_facts(state, running->scale(), now);
    }
    return fact;
}

}  // namespace

Fact element_tree(const std::vector<panelhost::ElementState>& states, const panelhost::Gauge* running) {
    Fact roots = Fact::list();
    std::vector<Fact*> open;  // the children list at each depth
    open.push_back(&roots);
    for (const panelhost::ElementState& state : states) {
        // Cuts back to the list this element belongs in. For depths 0, 1, 1 the third finds three
        // lists open, keeps two, and so joins the first's children. States must come parent first,
        // starting at depth 0 and going at most one deeper at a time, or the list taken here would
        // be null.
        open.resize(state.depth + 1);
        Fact& element = open.back()->push(element_fact(state, running));
        open.push_back(&element.add("children", Fact::list()));
    }
    return roots;
}

namespace {

Fact area_fact(const panelhost::MouseArea& area, const char* box_field) {
    const MOUSERECT& entry = *area.entry;
    Fact fact = Fact::record();
    fact.add("kind", area_kind_name(entry.kind));
    fact.add(box_field, panelhost::box_fact(area.left, area.top, area.right - area.left, area.bottom - area.top));
    fact.add("cursor", std::int64_t{static_cast<std::int32_t>(entry.cursor)});
    fact.add("cursor_name", cursor_name(entry.cursor));
    fact.add("help_id", hex(entry.help_id));
    fact.add("mouse_flags", hex(entry.mouse_flags));
    fact.add("key_event", hex(entry.event_id));
    fact.add("mouse_function", entry.mouse_function != nullptr);
    return fact;
}

}  // namespace

Fact area_tree(const std::vector<panelhost::MouseArea>& areas, const char* box_field) {
    Fact roots = Fact::list();
    std::vector<std::pair<const panelhost::MouseArea*, Fact*>> parents;  // area, its children list
    for (const panelhost::MouseArea& area : areas) {
        Fact* into = &roots;
        // Parents are matched by address, so `area.parent` must point into this same vector, at an
        // area earlier than its children; an area whose parent is not found becomes a root.
        for (const auto& [parent, children] : parents) {
            if (parent == area.parent) into = children;
        }
        Fact& fact = into->push(area_fact(area, box_field));
        if (area.entry->kind == MouseAreaKind::parent) parents.emplace_back(&area, &fact.add("children", Fact::list()));
    }
    return roots;
}

}  // namespace gaugehost
