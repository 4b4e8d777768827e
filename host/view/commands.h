// The designer's controls of the viewer window, listed once: each with its menu, its menu
// text, its key, the mode its key acts in, its line in the help overlay and what it does.
// The menu bar and its check marks, the key handling, the F1 overlay and the window's
// handling of every command are all made from this one table.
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
    layout_mode,
    save_panel,
    reload_panel,
    undo,
    redo,
    select_next,
    select_previous,
    move_left,
    move_right,
    move_up,
    move_down,
    move_left_far,
    move_right_far,
    move_up_far,
    move_down_far,
    add_gauge,
    remove_gauge,
    next_snap,
    snap_off,
    snap_1,
    snap_5,
    snap_10,
    all_tokens,
    save_actions,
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

// In the menu bar's order; `none` for a key alone, in no menu.
enum class Menu { file, view, aircraft, layout, window, none };
inline constexpr Menu menus[] = {Menu::file, Menu::view, Menu::aircraft, Menu::layout, Menu::window};

// The mode a control's key acts in: the same key may do one thing in the live view, where
// the mouse acts on the gauges, and another in layout mode, where it lays them out. A menu
// item acts in either.
enum class KeyMode { any, live, layout };

// Menu items past the fixed ones: the Window menu's windows from window_1 on, below the
// first of the Layout menu's gauges to add.
inline constexpr unsigned first_gauge_choice_item = 0x8000;
inline constexpr unsigned last_menu_item = 0xffff;

class ViewerWindow;

struct Control {
    // What a control does in the window, and whether its menu item shows a check mark; the
    // control is given too, so that a run of controls can share one (the scales, the
    // windows, the steps and the grids, each by its command).
    using Action = void (*)(ViewerWindow&, const Control&);
    using Check = bool (*)(const ViewerWindow&, const Control&);

    Command command;
    Menu menu;
    const char* menu_text;  // with its "&" mnemonic
    unsigned virtual_key;  // 0: the menu alone gives it
    KeyMode key_mode = KeyMode::any;
    bool with_ctrl = false;
    bool with_shift = false;
    bool repeats = false;  // whether a held key acts again at every repeat
    bool needs_airspeed = false;  // acts only where an open gauge reads the airspeed
    const char* key_name = "";  // as the menu and the help overlay show it
    // What it does, for the help overlay, which lists a run of controls of the same help
    // on one line ("1 to 4").
    std::string help;
    Action act;
    Check checked = nullptr;  // none: its item is never checked
};

std::span<const Control> controls();

// The control a key press asks for in the mode, if any.
const Control* control_for_key(unsigned virtual_key, bool with_ctrl, bool with_shift, bool layout_mode);
const Control* control_for_command(unsigned identifier);

const char* menu_title(Menu menu);
// A menu's title or an item's text as it reads: without the "&" of its mnemonic.
std::string without_mnemonic(const char* text);

// The scale a scale command sets, if it is one.
std::optional<int> scale_of(Command command);
// The grid a snap command sets, in design units, 0 for none, if it is one.
std::optional<int> snap_of(Command command);
// The grids the snap commands set, in their order.
std::span<const int> snap_grids();
// The step in design units that a move command moves the selected gauge by, if it is one.
struct Step {
    int x, y;
};
std::optional<Step> step_of(Command command);

// The Window menu's item of the panel's window at `index` (from 0): for the first nine the
// command that their keys give too; none past the identifiers the Window menu can have.
std::optional<unsigned> window_item(std::size_t index);
// The window, from 0, that a Window menu item or window command shows, if it is one.
std::optional<std::size_t> window_of(unsigned identifier);
// The Layout menu's item of the gauge to add at `index` (from 0), and back.
std::optional<unsigned> gauge_choice_item(std::size_t index);
std::optional<std::size_t> gauge_choice_of(unsigned identifier);

}  // namespace gaugeview
