// The designer's controls of the viewer window, listed once: each with its menu, its menu
// text, its key and its line in the help overlay. The menu bar, the key handling and the F1
// overlay are all made from this one table.
#pragma once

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
};

enum class Menu { file, view, aircraft };

struct Control {
    Command command;
    Menu menu;
    const char* menu_text;  // with its "&" mnemonic
    unsigned virtual_key;
    bool with_ctrl = false;
    bool repeats = false;  // whether a held key acts again at every repeat
    const char* key_name;  // as the menu and the help overlay show it
    std::string help;      // what it does, for the help overlay
};

std::span<const Control> controls();

// The control a key press asks for, if any.
const Control* control_for_key(unsigned virtual_key, bool with_ctrl);
const Control* control_for_command(unsigned identifier);

const char* menu_title(Menu menu);

// The scale a scale command sets, if it is one.
std::optional<int> scale_of(Command command);

}  // namespace gaugeview
