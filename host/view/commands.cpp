#include "commands.h"

#include <windows.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/text_format.h"
#include "viewer.h"

namespace gaugeview {

namespace {

static_assert(static_cast<int>(Command::scale_4) - static_cast<int>(Command::scale_1) == largest_scale - smallest_scale,
              "one scale command for each scale the viewer draws at");

static_assert(static_cast<int>(Command::window_9) - static_cast<int>(Command::window_1) == 8,
              "one window command for each of the simulator's window keys, Shift+1 to Shift+9");

const std::string step_knots = panelhost::number(airspeed_step_knots) + " knots";

// The row of Shift+N, which shows the panel's window N. Its menu text is the item's
// mnemonic; the Window menu adds the window's title.
Control window_control(Command command, int number) {
    static const char* const mnemonics[] = {"&1", "&2", "&3", "&4", "&5", "&6", "&7", "&8", "&9"};
    static const char* const keys[] = {"Shift+1", "Shift+2", "Shift+3", "Shift+4", "Shift+5",
                                       "Shift+6", "Shift+7", "Shift+8", "Shift+9"};
    return {.command = command, .menu = Menu::window, .menu_text = mnemonics[number - 1],
            .virtual_key = static_cast<unsigned>('0' + number), .with_shift = true, .key_name = keys[number - 1],
            .help = "show the panel's window of that number (Window menu)"};
}

const std::vector<Control> control_table = {
    {.command = Command::open, .menu = Menu::file, .menu_text = "&Open...",
     .virtual_key = 'O', .with_ctrl = true, .key_name = "Ctrl+O", .help = "open a .gau module or a panel.cfg"},
    {.command = Command::save_picture, .menu = Menu::file, .menu_text = "&Save picture...",
     .virtual_key = 'S', .with_ctrl = true, .key_name = "Ctrl+S", .help = "save the picture as a PNG"},
    {.command = Command::toggle_recording, .menu = Menu::file, .menu_text = "Start/stop &recording...",
     .virtual_key = 'R', .key_name = "R", .help = "start recording an animated PNG, or stop and write it"},
    {.command = Command::quit, .menu = Menu::file, .menu_text = "&Quit",
     .virtual_key = 'Q', .with_ctrl = true, .key_name = "Ctrl+Q", .help = "quit"},
    {.command = Command::scale_1, .menu = Menu::view, .menu_text = "Scale &1",
     .virtual_key = '1', .key_name = "1", .help = "draw at that scale"},
    {.command = Command::scale_2, .menu = Menu::view, .menu_text = "Scale &2",
     .virtual_key = '2', .key_name = "2", .help = "draw at that scale"},
    {.command = Command::scale_3, .menu = Menu::view, .menu_text = "Scale &3",
     .virtual_key = '3', .key_name = "3", .help = "draw at that scale"},
    {.command = Command::scale_4, .menu = Menu::view, .menu_text = "Scale &4",
     .virtual_key = '4', .key_name = "4", .help = "draw at that scale"},
    {.command = Command::night, .menu = Menu::view, .menu_text = "&Night",
     .virtual_key = 'N', .key_name = "N", .help = "night on/off"},
    {.command = Command::help, .menu = Menu::view, .menu_text = "&Help",
     .virtual_key = VK_F1, .key_name = "F1", .help = "this help; F1 or Esc closes it"},
    {.command = Command::electrics_failed, .menu = Menu::aircraft, .menu_text = "&Electrics failed",
     .virtual_key = 'E', .key_name = "E", .help = "panel electrics failed on/off"},
    {.command = Command::airspeed_up, .menu = Menu::aircraft, .menu_text = "Airspeed &up",
     .virtual_key = VK_UP, .repeats = true, .key_name = "Up", .help = "airspeed up " + step_knots},
    {.command = Command::airspeed_down, .menu = Menu::aircraft, .menu_text = "Airspeed &down",
     .virtual_key = VK_DOWN, .repeats = true, .key_name = "Down", .help = "airspeed down " + step_knots},
    {.command = Command::type_airspeed, .menu = Menu::aircraft, .menu_text = "Set &airspeed...",
     .virtual_key = 'A', .key_name = "A", .help = "type an airspeed in knots (Enter applies, Esc cancels)"},
    {.command = Command::pause, .menu = Menu::aircraft, .menu_text = "&Pause",
     .virtual_key = VK_SPACE, .key_name = "Space", .help = "pause/run the clock"},
    {.command = Command::step, .menu = Menu::aircraft, .menu_text = "&Step",
     .virtual_key = VK_RIGHT, .repeats = true, .key_name = "Right", .help = "one frame while paused"},
    {.command = Command::reset_aircraft, .menu = Menu::aircraft, .menu_text = "&Reset",
     .virtual_key = VK_F5, .key_name = "F5", .help = "the aircraft as at the start"},
    window_control(Command::window_1, 1), window_control(Command::window_2, 2), window_control(Command::window_3, 3),
    window_control(Command::window_4, 4), window_control(Command::window_5, 5), window_control(Command::window_6, 6),
    window_control(Command::window_7, 7), window_control(Command::window_8, 8), window_control(Command::window_9, 9),
};

}  // namespace

std::span<const Control> controls() { return control_table; }

const Control* control_for_key(unsigned virtual_key, bool with_ctrl, bool with_shift) {
    for (const Control& control : control_table) {
        if (control.virtual_key == virtual_key && control.with_ctrl == with_ctrl && control.with_shift == with_shift) {
            return &control;
        }
    }
    return nullptr;
}

const Control* control_for_command(unsigned identifier) {
    for (const Control& control : control_table) {
        if (static_cast<unsigned>(control.command) == identifier) return &control;
    }
    return nullptr;
}

const char* menu_title(Menu menu) {
    switch (menu) {
        case Menu::file: return "&File";
        case Menu::view: return "&View";
        case Menu::aircraft: return "&Aircraft";
        case Menu::window: return "&Window";
    }
    return "";
}

std::optional<int> scale_of(Command command) {
    const int index = static_cast<int>(command) - static_cast<int>(Command::scale_1);
    const int last = static_cast<int>(Command::scale_4) - static_cast<int>(Command::scale_1);
    if (index < 0 || index > last) return std::nullopt;
    return smallest_scale + index;
}

std::optional<unsigned> window_item(std::size_t index) {
    const std::size_t identifier = static_cast<std::size_t>(Command::window_1) + index;
    if (identifier > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
    return static_cast<unsigned>(identifier);
}

std::optional<std::size_t> window_of(unsigned identifier) {
    const unsigned first = static_cast<unsigned>(Command::window_1);
    if (identifier < first) return std::nullopt;
    return identifier - first;
}

}  // namespace gaugeview
