/*
 * Words the innermost area under the pointer as lines for a click, a drag and the help id. A key
 * event is read from the area's entry itself, while a mouse function can only be told from what
 * FunctionEvents has gathered from earlier runs. An action without words adds no line.
 */
#include "tooltip.h"

#include <algorithm>

#include "aircraft/aircraft.h"
#include "base/text_format.h"

namespace gaugeview {

namespace {

// "gear handle, toggles (event 0x10022)", or "event 0x12345" for an event the aircraft does
// not know.
std::string event_words(std::uint32_t event) {
    const std::optional<panelhost::KeyEventWords> words = panelhost::key_event_words(event);
    if (!words) return "event " + panelhost::hex(event);
    return std::string(words->control) + ", " + std::string(words->does) + " (event " + panelhost::hex(event) + ")";
}

// What the action does; empty where it does nothing. An area's own key event is always sent
// with the value 0.
std::string action_words(const MOUSERECT& entry, std::uint32_t mouse_flag, const FunctionEvents& seen) {
    switch (panelhost::answer(entry, mouse_flag)) {
        case panelhost::MouseAction::Kind::nothing: return "";
        case panelhost::MouseAction::Kind::key_event: {
            // The value is told only for an event the aircraft does not know; a known one is
            // described by its words alone.
            if (panelhost::key_event_words(entry.event_id)) return event_words(entry.event_id);
            return event_words(entry.event_id) + ", value 0";
        }
        case panelhost::MouseAction::Kind::mouse_function: {
            const std::vector<std::uint32_t>& sent = seen.of(&entry, mouse_flag);
            if (sent.empty()) return "mouse function";
            std::string words;
            for (std::uint32_t event : sent) words += (words.empty() ? "" : "; ") + event_words(event);
            return words;
        }
    }
    return "";
}

// The break goes before a line and not after it, so the text never ends in an empty line.
void add_line(std::string& text, const std::string& line) {
    if (!text.empty()) text += '\n';
    text += line;
}

// Lets of() return a reference when it finds nothing, without adding an entry to the map.
const std::vector<std::uint32_t> none_sent;

}  // namespace

// The key is the entry's address with the flag, so two areas with equal contents keep separate
// lists, and a click's events stay apart from a drag's.
void FunctionEvents::add(const MOUSERECT* entry, std::uint32_t mouse_flag, std::uint32_t event) {
    std::vector<std::uint32_t>& sent = sent_[{entry, mouse_flag}];
    // A search of the list instead of a set keeps the order first sent: 5, 3, 5 is kept as 5, 3.
    if (std::find(sent.begin(), sent.end(), event) == sent.end()) sent.push_back(event);
}

const std::vector<std::uint32_t>& FunctionEvents::of(const MOUSERECT* entry, std::uint32_t mouse_flag) const {
    const auto found = sent_.find({entry, mouse_flag});
    return found == sent_.end() ? none_sent : found->second;
}

std::string tooltip_text(const panelhost::Hover& hover, const FunctionEvents& seen) {
    std::string text;
    if (!hover.area) return text;
    const struct {
        const char* name;
        std::uint32_t flag;
    } actions[] = {{"click", mouse_flag::left_single}, {"drag", mouse_flag::left_drag}};
    for (const auto& action : actions) {
        const std::string words = action_words(*hover.area->entry, action.flag, seen);
        if (!words.empty()) add_line(text, std::string(action.name) + ": " + words);
    }
    if (hover.help_id != 0) add_line(text, "help " + panelhost::hex(hover.help_id));
    return text;
}

}  // namespace gaugeview
