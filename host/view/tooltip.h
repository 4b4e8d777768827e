// The tooltip over a mouse area: what a click or a drag there does, in the aircraft's words
// where it knows the event, and the area's help identifier.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "mouse/mouse.h"

namespace gaugeview {

// The key events that areas' mouse functions were seen to send, by the area's entry and the
// action (mouse_flag::left_single or left_drag), each once, in the order first sent: what
// a mouse function sends is known only once it has run.
class FunctionEvents {
  public:
    void add(const MOUSERECT* entry, std::uint32_t mouse_flag, std::uint32_t event);
    const std::vector<std::uint32_t>& of(const MOUSERECT* entry, std::uint32_t mouse_flag) const;
    void clear() { sent_.clear(); }

  private:
    std::map<std::pair<const MOUSERECT*, std::uint32_t>, std::vector<std::uint32_t>> sent_;
};

// One item a line, for the innermost area: "click: gear handle, toggles (event 0x10022)"
// where the aircraft knows the event, else "click: event 0x12345, value 0"; for a mouse
// function the events it was seen to send, in the same words, or "click: mouse function"
// before it ran; the same for "drag"; then "help 0xa014" where the help id is not 0. Empty
// over no area that has anything to say.
std::string tooltip_text(const panelhost::Hover& hover, const FunctionEvents& seen);

}  // namespace gaugeview
