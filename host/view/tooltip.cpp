#include "tooltip.h"

#include "base/text_format.h"

namespace gaugeview {

namespace {

// "event 0x10022, value 0" or "mouse function"; empty where the action does nothing. An
// area's own key event is always sent with the value 0.
std::string action_words(const MOUSERECT& entry, std::uint32_t mouse_flag) {
    switch (panelhost::answer(entry, mouse_flag)) {
        case panelhost::MouseAction::Kind::nothing: return "";
        case panelhost::MouseAction::Kind::key_event: return "event " + panelhost::hex(entry.event_id) + ", value 0";
        case panelhost::MouseAction::Kind::mouse_function: return "mouse function";
    }
    return "";
}

void add_line(std::string& text, const std::string& line) {
    if (!text.empty()) text += '\n';
    text += line;
}

}  // namespace

std::string tooltip_text(const panelhost::Hover& hover) {
    std::string text;
    if (!hover.area) return text;
    if (hover.help_id != 0) add_line(text, "help " + panelhost::hex(hover.help_id));
    const struct {
        const char* name;
        std::uint32_t flag;
    } actions[] = {{"click", mouse_flag::left_single}, {"drag", mouse_flag::left_drag}};
    for (const auto& action : actions) {
        const std::string words = action_words(*hover.area->entry, action.flag);
        if (!words.empty()) add_line(text, std::string(action.name) + ": " + words);
    }
    return text;
}

}  // namespace gaugeview
