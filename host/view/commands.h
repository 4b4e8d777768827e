// The designer's controls of the viewer window, listed once: each with its menu, its menu
// text, its key and its line in the help overlay. The menu bar, the key handling and the F1
// overlay are all made from this one table.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace gaugeview {

// Also the menu items' identifiers.
enum class Command : unsigned short {
    open = 100,
    save_picture,
    toggle_recording,
    quit,
    scale_1,
    scale_2,
    scale_3,
    scale_4,
    night,
    help,
    electrics_failed,
    airspeed_up,
    airspeed_down,
    type_airspeed,
    pause,
    step,
    reset_aircraft,
    // Shift+1 to Shift+9 show the panel's windows 1 to 9. Last, so that the Window menu's
    // items for any further windows take the identifiers after window_9.
    window_1,
    window_2,
    window_3,
    window_4,
    window_5,
    window_6,
    window_7,
    window_8,
    window_9,
};

// In the menu bar's order.
enum class Menu { file, view, aircraft, window };
inline constexpr Menu menus[] = {Menu::file, Menu::view, Menu::aircraft, Menu::window};

struct Control {
    Command command;
    Menu menu;
    const char* menu_text;  // with its "&" mnemonic
    unsigned virtual_key;
    bool with_ctrl = false;
    bool with_shift = false;
    bool repeats = false;  // whether a held key acts again at every repeat
    const char* key_name;  // as the menu and the help overlay show it
    // What it does, for the help overlay, which lists a run of controls of the same help
    // on one line ("1 to 4").
    std::string help;
};

std::span<const Control> controls();

// The control a key press asks for, if any.
const Control* control_for_key(unsigned virtual_key, bool with_ctrl, bool with_shift);
const Control* control_for_command(unsigned identifier);

const char* menu_title(Menu menu);

// The scale a scale command sets, if it is one.
std::optional<int> scale_of(Command command);

// The Window menu's item of the panel's window at `index` (from 0): for the first nine the
// command that their keys give too; none past the identifiers a menu item can have.
std::optional<unsigned> window_item(std::size_t index);
// The window, from 0, that a Window menu item or window command shows, if it is one.
std::optional<std::size_t> window_of(unsigned identifier);

}  // namespace gaugeview
