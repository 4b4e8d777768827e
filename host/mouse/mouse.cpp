/*
 * Turns a module's flat list of mouse areas into boxes in drawn pixels, finds the one under a
 * point and carries out its action. install checks the nesting and links each area to its parent,
 * register_list makes the areas answer, and hover and act search them until unregister_list drops
 * them. Areas point at each other and at the module's own list entries, so both the vector's
 * storage and the module's list must stay in place while installed. A mouse function may change
 * the list during its own call, which act_on allows for.
 */
#include "mouse/mouse.h"

#include <string>

#include "draw/raster.h"
#include "base/error.h"
#include "base/journal.h"
#include "base/module_call.h"
#include "base/stdcall_call.h"
#include "base/text_format.h"

namespace panelhost {

namespace {

// A parent's edge in drawn pixels moved by an offset in gauge pixels, by the rule that places
// every drawn pixel; worked in doubles, so a module's far-off box is held, never wrapped.
std::int32_t within_parent(std::int32_t parent_px, double offset_px, double scale) {
    // With a parent edge at 100, an offset of 20 and a scale of 1.5, pixel_position is given 130.
    return pixel_position(parent_px + offset_px * scale);
}

}  // namespace

// Only a child whose flags share a bit with mouse_flag acts. When an entry has both a mouse
// function and an event id, the function wins and the event is not sent.
MouseAction::Kind answer(const MOUSERECT& entry, std::uint32_t mouse_flag) {
    if (entry.kind != MouseAreaKind::child || !(entry.mouse_flags & mouse_flag)) return MouseAction::Kind::nothing;
    if (entry.mouse_function) return MouseAction::Kind::mouse_function;
    return entry.event_id != 0 ? MouseAction::Kind::key_event : MouseAction::Kind::nothing;
}

void MouseAreas::install(const MOUSERECT* list, PIXPOINT size) {
    if (installed()) throw HostError("a mouse-area list is installed already");
    if (!list) throw HostError("no mouse-area list");
    // The areas are built aside and moved in at the end, so a list that is refused leaves the
    // members as they were.
    std::vector<MouseArea> areas;
    // The reservation must cover the longest list accepted, since growing the vector would move
    // the areas and leave the parent pointers dangling. The limit test below keeps the loop from
    // adding more.
    areas.reserve(most_entries);       // parents are held by address
    std::vector<const MouseArea*> open;  // parents not yet closed, innermost last
    for (std::size_t i = 0;; ++i) {
        if (i == most_entries) {
            throw HostError("mouse-area list without its end entries within " + std::to_string(most_entries) + " entries");
        }
        const MOUSERECT& entry = list[i];
        const std::string where = "mouse-area list entry " + std::to_string(i);
        switch (entry.kind) {
            case MouseAreaKind::end_of_list:
                if (areas.empty()) throw HostError(where + ": the list ends before its outer parent");
                if (!open.empty()) {
                    throw HostError(where + ": the list ends with " + std::to_string(open.size()) + " parents open");
                }
                // Moving the vector hands over its storage, so the parent pointers inside it stay
                // valid.
                areas_ = std::move(areas);
                list_ = list;
                size_ = size;
                ++installs_;
                return;
            case MouseAreaKind::parent:
            case MouseAreaKind::child: {
                if (i == 0) {
                    if (entry.kind != MouseAreaKind::parent) throw HostError(where + ": the list opens with a child");
                    // The outer parent lies at the gauge's origin and takes the background's size.
                    areas.push_back({.entry = &entry, .left = 0, .top = 0, .right = size.x, .bottom = size.y});
                    open.push_back(&areas.back());
                    break;
                }
                if (open.empty()) throw HostError(where + ": an area after the outer parent has closed");
                const MouseArea& parent = *open.back();
                // Right and bottom are measured from the parent's edge, not from the box's own
                // left and top, so neighbours meet without a gap. At scale 1.5, a box at x 10 of
                // width 5 ends at offset 22.5, and one at x 15 starts at 22.5, so both round
                // alike. The sums are made in doubles because two large integers could overflow.
                areas.push_back({
                    .entry = &entry,
                    .left = within_parent(parent.left, entry.x, scale_.x),
                    .top = within_parent(parent.top, entry.y, scale_.y),
                    .right = within_parent(parent.left, double(entry.x) + entry.width, scale_.x),
                    .bottom = within_parent(parent.top, double(entry.y) + entry.height, scale_.y),
                    .parent = &parent,
                });
                if (entry.kind == MouseAreaKind::parent) open.push_back(&areas.back());
                break;
            }
            case MouseAreaKind::end_of_parent:
                if (open.empty()) throw HostError(where + ": an end of parent with no parent open");
                // Closing the outer parent empties `open`, after which another area or end of
                // parent is refused and the list may only end.
                open.pop_back();
                break;
            default:
                throw HostError(where + ": unknown kind " + std::to_string(static_cast<std::uint32_t>(entry.kind)));
        }
    }
}

void MouseAreas::register_list(const MOUSERECT* list) {
    if (!installed() || list != list_) throw HostError("register: " + hex(word(list)) + " is not the installed mouse-area list");
    registered_ = true;
}

void MouseAreas::unregister_list(const MOUSERECT* list) {
    if (!installed() || list != list_) {
        throw HostError("unregister: " + hex(word(list)) + " is not the installed mouse-area list");
    }
    registered_ = false;
    list_ = nullptr;
    // Every area pointer handed out by hover or act dangles from here on.
    areas_.clear();
}

Hover MouseAreas::hover(PIXPOINT point) const {
    if (!registered_) return {};
    // The deepest area whose box holds the point, the first of equals in list order. A box
    // is not clipped to its parent's: a child may reach outside its parent, or the gauge.
    auto depth = [](const MouseArea& area) {
        // The outer parent has depth 0, its direct areas 1, and an area inside a nested parent 2.
        std::size_t levels = 0;
        for (const MouseArea* parent = area.parent; parent; parent = parent->parent) ++levels;
        return levels;
    };
    const MouseArea* innermost = nullptr;
    for (const MouseArea& area : areas_) {
        // The strict comparison keeps the earlier of two areas at the same depth.
        if (area.contains(point) && (!innermost || depth(area) > depth(*innermost))) innermost = &area;
    }
    if (!innermost) return {};
    Hover hover{.area = innermost, .cursor = innermost->entry->cursor};
    // The help id comes from the nearest area outward that has one: a child with 0 inside a parent
    // with 7 gives 7. The cursor is the innermost area's own and is not inherited.
    for (const MouseArea* area = innermost; area && hover.help_id == 0; area = area->parent) {
        hover.help_id = area->entry->help_id;
    }
    return hover;
}

MouseAction MouseAreas::act(PIXPOINT point, std::uint32_t mouse_flag) {
    const Hover over = hover(point);
    if (!over.area) return {};
    return act_on(over.area, list_installed(), point, mouse_flag);
}

MouseAction MouseAreas::act_on(const MouseArea* area, std::uint64_t list, PIXPOINT point, std::uint32_t mouse_flag) {
    // The list number is compared before `area` is touched, because an area kept from an earlier
    // list may no longer exist.
    if (!registered_ || list != list_installed()) return {};
    const MOUSERECT& entry = *area->entry;
    switch (answer(entry, mouse_flag)) {
        case MouseAction::Kind::nothing: break;
        case MouseAction::Kind::mouse_function: {
            // The function gets the point relative to its area's corner, still in drawn pixels:
            // 130, 50 in an area at 100, 40 becomes 30, 10.
            PIXPOINT relative{point.x - area->left, point.y - area->top};
            const std::int32_t result =
                call_module(journal_, [&] { return owner_ + " mouse function"; },
                            [&] { return call_stdcall(entry.mouse_function, &relative, mouse_flag); });
            // The function may have installed or unregistered a list, and the area gone with
            // the one it belonged to.
            const bool kept = list == list_installed();
            return {.kind = MouseAction::Kind::mouse_function,
                    .area = kept ? area : nullptr,
                    .list = kept ? list : 0,
                    .function_result = result};
        }
        case MouseAction::Kind::key_event:
            // The key event is recorded in the journal with a value of 0, and no code of the
            // module is called for it.
            journal_.record(KeyEvent{.event = entry.event_id, .value = 0, .source = KeySource::mouse_area});
            return {.kind = MouseAction::Kind::key_event, .area = area, .list = list, .event = entry.event_id};
    }
    // An area that does not act is still returned, so the caller can tell it from a point that hit
    // none.
    return {.area = area, .list = list};
}

}  // namespace panelhost
