// A gauge's mouse-area list on the host's side: read against the background size it was
// installed with, hit-tested, and acted on while registered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "draw/scale.h"
#include "host_records.h"

namespace panelhost {

class Journal;

// One entry of an installed list, with its box in drawn pixels (gauge pixels times the
// scale, the left and right edges by the x scale, the top and bottom by the y scale, made
// whole by the drawing's one rounding rule, pixel_position): left and top inclusive, right
// and bottom exclusive.
struct MouseArea {
    const MOUSERECT* entry;
    std::int32_t left, top, right, bottom;
    const MouseArea* parent;  // the enclosing parent; null for the outer parent

    bool contains(PIXPOINT point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
};

// What the pointer shows over a point: the cursor of the innermost area that holds it, and
// the tooltip of the nearest area, from that one outwards through its parents, that has one.
struct Hover {
    const MouseArea* area = nullptr;  // null: over no area
    Cursor cursor = Cursor::none;
    std::uint32_t help_id = 0;
};

struct MouseAction {
    enum class Kind : std::uint8_t { nothing, key_event, mouse_function };
    Kind kind = Kind::nothing;
    // The area acted on; null where the mouse function installed or unregistered a list
    // meanwhile, which took the area's list away.
    const MouseArea* area = nullptr;
    std::uint64_t list = 0;            // which install of a list the area belongs to
    std::uint32_t event = 0;           // key_event: the event sent, with the value 0
    std::int32_t function_result = 0;  // mouse_function: what it returned
};

// What an entry does for a click (mouse_flag::left_single) or a drag (mouse_flag::left_drag),
// without doing it: a child whose mouse flags name the action calls its mouse function, or
// else sends its key event if it has one; any other entry does nothing.
MouseAction::Kind answer(const MOUSERECT& entry, std::uint32_t mouse_flag);

class MouseAreas {
  public:
    // The longest list read: an area list without its end entries within it is refused.
    static constexpr std::size_t most_entries = 256;

    // `owner`: the gauge, as its mouse functions' calls are named.
    MouseAreas(Journal& journal, std::string owner) : journal_(journal), owner_(std::move(owner)) {}
    MouseAreas(const MouseAreas&) = delete;
    MouseAreas& operator=(const MouseAreas&) = delete;

    // Boxes are read in background pixels and drawn at this scale from the next install.
    void set_scale(Scale scale) { scale_ = scale; }

    // Reads the list; the outer parent takes `size`, the background's size as drawn. Throws
    // HostError for a list without its end entries within most_entries, an entry of
    // unknown kind, an end of parent with no parent open, or a list installed already.
    void install(const MOUSERECT* list, PIXPOINT size);
    // Both throw HostError for a list other than the installed one.
    void register_list(const MOUSERECT* list);
    // Stops acting on the list and releases it.
    void unregister_list(const MOUSERECT* list);
    // Which install the list is of: a new number for every install, none (0) while no list
    // is installed.
    std::uint64_t list_installed() const { return installed() ? installs_ : 0; }

    const MOUSERECT* list() const { return list_; }
    bool installed() const { return list_ != nullptr; }
    bool registered() const { return registered_; }
    PIXPOINT size() const { return size_; }
    const std::vector<MouseArea>& areas() const { return areas_; }

    // Points are in drawn pixels from the gauge's top-left corner. Only a registered list
    // answers.
    Hover hover(PIXPOINT point) const;
    // A click (mouse_flag::left_single) or a drag (mouse_flag::left_drag) at the point: the
    // innermost area, if it is a child whose mouse flags name the action, sends its key
    // event or calls its mouse function with the point relative to its box and the flag.
    MouseAction act(PIXPOINT point, std::uint32_t mouse_flag);
    // The same action on `area` of the list that `list` names (MouseAction::list), wherever
    // the point lies: how a held drag keeps reaching the area where it began, outside that
    // area and outside the gauge. Nothing once that list is no longer installed: the area is
    // gone with it, and is not read.
    MouseAction act_on(const MouseArea* area, std::uint64_t list, PIXPOINT point, std::uint32_t mouse_flag);

  private:
    Journal& journal_;
    std::string owner_;
    Scale scale_;
    std::uint64_t installs_ = 0;
    const MOUSERECT* list_ = nullptr;
    bool registered_ = false;
    PIXPOINT size_{};
    std::vector<MouseArea> areas_;
};

}  // namespace panelhost
