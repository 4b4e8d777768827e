/*
 * Builds one table of controls and answers every lookup about commands from it or from the order
 * of their identifiers. A key press or a menu identifier is searched for in the table, and the row
 * found carries the function that acts on the window. Runs of related commands (scales, snaps,
 * moves, windows) share an action, which works out its value from the command's distance to the
 * first of its run. That makes the order of the Command enumeration part of the logic, and the
 * static assertions guard the lengths of the runs. Items past the fixed commands have no row and
 * are turned into indexes by range arithmetic alone.
 */
#include "commands.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/text_format.h"
#include "viewer.h"
#include "window.h"

namespace gaugeview {

namespace {

// scale_of() adds a command's distance from scale_1 to smallest_scale, so the scale commands must
// be consecutive and ascending. Only the length of the run is checked here: swapping two commands
// inside it would still compile and give wrong scales.
static_assert(static_cast<int>(Command::scale_4) - static_cast<int>(Command::scale_1) == largest_scale - smallest_scale,
              "one scale command for each scale the viewer draws at");

// window_item() and window_of() count from window_1, so window_1 to window_9 must be consecutive
// for the keys and the Window menu to name the same windows.
static_assert(static_cast<int>(Command::window_9) - static_cast<int>(Command::window_1) == 8,
              "one window command for each of the simulator's window keys, Shift+1 to Shift+9");
// If the two ranges met, one identifier could mean both a window to show and a gauge to add.
static_assert(static_cast<unsigned>(Command::window_9) < first_gauge_choice_item,
              "the commands' identifiers below the menus' own items");

// Filled in during the program's static initialisation and copied into the help texts when the
// table is first built, so controls() must not be first called from another file's static
// initialiser.
const std::string step_knots = panelhost::number(airspeed_step_knots) + " knots";

// What Shift+arrow moves a gauge by, in design units.
constexpr int shifted_step_units = 10;

// move_control() finds a key's name by subtracting VK_LEFT, which works only while the four codes
// are consecutive in this order: Left, Up, Right, Down.
static_assert(VK_UP == VK_LEFT + 1 && VK_RIGHT == VK_LEFT + 2 && VK_DOWN == VK_LEFT + 3,
              "the arrows' keys in the order of the move rows' names");

// Indexed by a snap command's distance from snap_off, so the order here must be that of the
// commands. It is also the order in which G goes through the grids; 0 is no grid.
constexpr int grids[] = {0, 1, 5, 10};
static_assert(static_cast<int>(Command::snap_10) - static_cast<int>(Command::snap_off) + 1 == std::size(grids),
              "one snap command for each grid");

// The row of key N, which draws at scale N.
Control scale_control(Command command, int scale, Control::Action act, Control::Check checked) {
    // Both arrays are indexed by scale - smallest_scale, so a new scale needs an entry in each, a
    // Command and a row in the table. The assertion below measures only the keys.
    static const char* const menu_texts[] = {"Scale &1", "Scale &2", "Scale &3", "Scale &4"};
    static const char* const keys[] = {"1", "2", "3", "4"};
    static_assert(std::size(keys) == largest_scale - smallest_scale + 1, "a key for each scale");
    // The virtual-key code of a digit key is the digit's character code, so '0' + 3 is key 3; this
    // holds for one-digit scales only. The help is the same in each of these rows so that the
    // overlay can gather them on one line.
    return {.command = command, .menu = Menu::view, .menu_text = menu_texts[scale - smallest_scale],
            .virtual_key = static_cast<unsigned>('0' + scale), .key_name = keys[scale - smallest_scale],
            .help = "draw at that scale", .act = act, .checked = checked};
}

// The row of Shift+N, which shows the panel's window N. Its menu text is the item's
// mnemonic; the Window menu adds the window's title.
Control window_control(Command command, int number, Control::Action act) {
    // `number` counts from 1 to 9 and must stay in that range, as it indexes both arrays less one.
    // The windows themselves are counted from 0: window_of() gives 0 for window_1.
    static const char* const mnemonics[] = {"&1", "&2", "&3", "&4", "&5", "&6", "&7", "&8", "&9"};
    static const char* const keys[] = {"Shift+1", "Shift+2", "Shift+3", "Shift+4", "Shift+5",
                                       "Shift+6", "Shift+7", "Shift+8", "Shift+9"};
    return {.command = command, .menu = Menu::window, .menu_text = mnemonics[number - 1],
            .virtual_key = static_cast<unsigned>('0' + number), .with_shift = true, .key_name = keys[number - 1],
            .help = "show the panel's window of that number (Window menu)", .act = act};
}

// The rows of the arrows in layout mode: the selected gauge moved by one design unit, or by
// ten with Shift.
Control move_control(Command command, unsigned arrow, bool shifted, Control::Action act) {
    static const char* const names[] = {"Left", "Up", "Right", "Down"};
    static const char* const shifted_names[] = {"Shift+Left", "Shift+Up", "Shift+Right", "Shift+Down"};
    // VK_RIGHT is two past VK_LEFT, so it gives index 2, "Right". The subtraction is unsigned: a
    // key below VK_LEFT would wrap to a huge index, so only the four arrow keys may be passed.
    const std::size_t index = arrow - VK_LEFT;
    // Up, Down and Right also have live rows, for the airspeed and the frame step. KeyMode::layout
    // here is what keeps the two uses of each key apart in control_for_key().
    return {.command = command, .menu = Menu::none, .menu_text = "",
            .virtual_key = arrow, .key_mode = KeyMode::layout, .with_shift = shifted, .repeats = true,
            .key_name = (shifted ? shifted_names : names)[index],
            .help = shifted ? "move the selected gauge " + std::to_string(shifted_step_units) + " units"
                            : "move the selected gauge 1 unit",
            .act = act};
}

// A snap of the Layout menu, which has no key of its own: G goes through them.
Control snap_control(Command command, const char* menu_text, Control::Action act, Control::Check checked) {
    // A virtual key of 0 is never matched by control_for_key(), so these rows are reached by their
    // identifier alone.
    return {.command = command, .menu = Menu::layout, .menu_text = menu_text, .virtual_key = 0,
            .key_mode = KeyMode::layout, .help = "", .act = act, .checked = checked};
}

}  // namespace

// The rows are made here, where the window's parts can be reached: their actions are the
// window's own.
std::span<const Control> controls() {
    using W = ViewerWindow;
    // The lambdas must capture nothing, because a row holds plain function pointers. What differs
    // between rows sharing an action has to be worked out from the control's command.
    const Control::Action nudge = [](W& w, const Control& c) {
        // Dereferenced without a check, so this action belongs only in rows whose command
        // step_of() knows, move_left to move_down_far. The snap, scale and window actions below
        // have the same condition with their own lookups.
        const Step step = *step_of(c.command);
        w.report(w.viewer_.nudge(step.x, step.y));
    };
    const Control::Action snap = [](W& w, const Control& c) { w.set_snap(*snap_of(c.command)); };
    // Worked out from the viewer's snap at each call, so no check state is stored here that could
    // fall out of step. If the viewer's snap is none of the listed grids, no snap row is checked.
    const Control::Check snapped = [](const W& w, const Control& c) { return snap_of(c.command) == w.viewer_.snap(); };
    const Control::Action rescale = [](W& w, const Control& c) {
        const int scale = *scale_of(c.command);
        w.report(w.viewer_.set_scale(scale), "scale " + std::to_string(scale));
    };
    const Control::Check scaled = [](const W& w, const Control& c) { return scale_of(c.command) == w.viewer_.scale(); };
    const Control::Action show_window = [](W& w, const Control& c) {
        w.show_window(*window_of(static_cast<unsigned>(c.command)));
    };
    // Built at the first call and never changed afterwards, so the spans and Control pointers
    // handed out stay valid while the program runs. No two rows may answer the same key, Ctrl and
    // Shift in the same mode, as the search would only ever reach the first; Ctrl+S appears twice
    // because one row is live and the other layout.
    static const std::vector<Control> table = {
        {.command = Command::open, .menu = Menu::file, .menu_text = "&Open...",
         .virtual_key = 'O', .with_ctrl = true, .key_name = "Ctrl+O", .help = "open a .gau module or a panel.cfg",
         .act = [](W& w, const Control&) { w.open_with_dialog(); }},
        {.command = Command::save_picture, .menu = Menu::file, .menu_text = "&Save picture...",
         .virtual_key = 'S', .key_mode = KeyMode::live, .with_ctrl = true, .key_name = "Ctrl+S",
         .help = "save the picture as a PNG",
         .act = [](W& w, const Control&) { w.save_picture(); }},
        {.command = Command::save_actions, .menu = Menu::file, .menu_text = "Save actions as s&cenario...",
         .virtual_key = 'S', .with_ctrl = true, .with_shift = true, .key_name = "Ctrl+Shift+S",
         .help = "save what was done since the start as a scenario for gaugehost",
         .act = [](W& w, const Control&) { w.save_actions(); }},
        {.command = Command::save_panel, .menu = Menu::file, .menu_text = "Save &panel.cfg",
         .virtual_key = 'S', .key_mode = KeyMode::layout, .with_ctrl = true, .key_name = "Ctrl+S",
         .help = "save the panel.cfg: only its edited lines change",
         .act = [](W& w, const Control&) { w.save_panel(); }},
        {.command = Command::reload_panel, .menu = Menu::file, .menu_text = "Re&load panel.cfg",
         .virtual_key = 'R', .with_ctrl = true, .key_name = "Ctrl+R",
         .help = "read the panel.cfg again, aircraft and clock kept",
         .act =
             [](W& w, const Control&) {
                 w.report(w.viewer_.reload_panel(), "read " + w.panel_file_name() + " again");
             }},
        {.command = Command::toggle_recording, .menu = Menu::file, .menu_text = "Start/stop &recording...",
         .virtual_key = 'R', .key_name = "R", .help = "start recording an animated PNG, or stop and write it",
         .act = [](W& w, const Control&) { w.toggle_recording(); }},
        {.command = Command::quit, .menu = Menu::file, .menu_text = "&Quit",
         .virtual_key = 'Q', .with_ctrl = true, .key_name = "Ctrl+Q", .help = "quit",
         .act = [](W& w, const Control&) {
             // If may_drop_edits() says no, the window stays open. DestroyWindow sends WM_DESTROY
             // before it returns, so nothing should use the window handle after it.
             if (w.may_drop_edits()) DestroyWindow(w.window_);
         }},
        scale_control(Command::scale_1, 1, rescale, scaled),
        scale_control(Command::scale_2, 2, rescale, scaled),
        scale_control(Command::scale_3, 3, rescale, scaled),
        scale_control(Command::scale_4, 4, rescale, scaled),
        {.command = Command::night, .menu = Menu::view, .menu_text = "&Night",
         .virtual_key = 'N', .key_name = "N", .help = "night on/off",
         .act = [](W& w, const Control&) { w.viewer_.set_night(!w.viewer_.night()); },
         .checked = [](const W& w, const Control&) { return w.viewer_.night(); }},
        {.command = Command::all_tokens, .menu = Menu::view, .menu_text = "All &tokens",
         .virtual_key = 'T', .key_name = "T", .help = "side panel: all tokens, or those read",
         .act = [](W& w, const Control&) { w.viewer_.set_all_tokens(!w.viewer_.all_tokens()); },
         .checked = [](const W& w, const Control&) { return w.viewer_.all_tokens(); }},
        {.command = Command::help, .menu = Menu::view, .menu_text = "&Help",
         .virtual_key = VK_F1, .key_name = "F1", .help = "this help; F1 or Esc closes it",
         .act = [](W& w, const Control&) { w.help_shown_ = !w.help_shown_; },
         .checked = [](const W& w, const Control&) { return w.help_shown_; }},
        {.command = Command::electrics_failed, .menu = Menu::aircraft, .menu_text = "&Electrics failed",
         .virtual_key = 'E', .key_name = "E", .help = "panel electrics failed on/off",
         .act = [](W& w, const Control&) { w.viewer_.set_electrics_failed(!w.viewer_.electrics_failed()); },
         .checked = [](const W& w, const Control&) { return w.viewer_.electrics_failed(); }},
        {.command = Command::airspeed_up, .menu = Menu::aircraft, .menu_text = "Airspeed &up",
         .virtual_key = VK_UP, .key_mode = KeyMode::live, .repeats = true, .needs_airspeed = true, .key_name = "Up",
         .help = "airspeed up " + step_knots,
         .act = [](W& w, const Control&) { w.viewer_.change_airspeed(airspeed_step_knots); }},
        {.command = Command::airspeed_down, .menu = Menu::aircraft, .menu_text = "Airspeed &down",
         .virtual_key = VK_DOWN, .key_mode = KeyMode::live, .repeats = true, .needs_airspeed = true, .key_name = "Down",
         .help = "airspeed down " + step_knots,
         .act = [](W& w, const Control&) { w.viewer_.change_airspeed(-airspeed_step_knots); }},
        {.command = Command::type_airspeed, .menu = Menu::aircraft, .menu_text = "Set &airspeed...",
         .virtual_key = 'A', .needs_airspeed = true, .key_name = "A",
         .help = "type an airspeed in knots (Enter applies, Esc cancels)",
         .act = [](W& w, const Control&) { w.airspeed_field_->begin(airspeed_row(w.layout().side_panel)); }},
        {.command = Command::pause, .menu = Menu::aircraft, .menu_text = "&Pause",
         .virtual_key = VK_SPACE, .key_name = "Space", .help = "pause/run the clock",
         .act = [](W& w, const Control&) { w.viewer_.set_paused(!w.viewer_.paused()); },
         .checked = [](const W& w, const Control&) { return w.viewer_.paused(); }},
        {.command = Command::step, .menu = Menu::aircraft, .menu_text = "&Step",
         .virtual_key = VK_RIGHT, .key_mode = KeyMode::live, .repeats = true, .key_name = "Right",
         .help = "one frame while paused",
         .act = [](W& w, const Control&) {
             // While the clock runs, the key only leaves a message and the viewer is not stepped.
             if (!w.viewer_.paused()) {
                 w.message_ = "Right steps one frame while paused (Space pauses)";
                 return;
             }
             w.viewer_.step();
         }},
        {.command = Command::reset_aircraft, .menu = Menu::aircraft, .menu_text = "&Reset",
         .virtual_key = VK_F5, .key_name = "F5", .help = "the aircraft as at the start",
         .act = [](W& w, const Control&) { w.report(w.viewer_.reset_aircraft(), "aircraft reset"); }},
        {.command = Command::layout_mode, .menu = Menu::layout, .menu_text = "&Layout mode",
         .virtual_key = 'L', .key_name = "L",
         .help = "layout mode on/off: the mouse places the gauges",
         .act = [](W& w, const Control&) {
             // The switch is made in a statement of its own because the order in which arguments
             // are evaluated is unspecified: inside the call to report(), layout_mode() might be
             // read before the change. The text thus follows the mode the viewer is in after the
             // attempt, not the one asked for.
             const std::optional<std::string> refused = w.viewer_.set_layout_mode(!w.viewer_.layout_mode());
             w.report(refused, w.viewer_.layout_mode() ? "layout mode: the mouse lays out the gauges"
                                                       : "live: the mouse acts on the gauges");
             // Done whether the switch was made or refused.
             w.tooltip_->hide();
         },
         .checked = [](const W& w, const Control&) { return w.viewer_.layout_mode(); }},
        {.command = Command::undo, .menu = Menu::layout, .menu_text = "&Undo",
         .virtual_key = 'Z', .key_mode = KeyMode::layout, .with_ctrl = true, .repeats = true, .key_name = "Ctrl+Z",
         .help = "undo the last change to the panel.cfg",
         .act = [](W& w, const Control&) { w.report(w.viewer_.undo(), "undone"); }},
        {.command = Command::redo, .menu = Menu::layout, .menu_text = "&Redo",
         .virtual_key = 'Y', .key_mode = KeyMode::layout, .with_ctrl = true, .repeats = true, .key_name = "Ctrl+Y",
         .help = "redo the change undone last",
         .act = [](W& w, const Control&) { w.report(w.viewer_.redo(), "redone"); }},
        {.command = Command::select_next, .menu = Menu::layout, .menu_text = "&Next gauge",
         .virtual_key = VK_TAB, .key_mode = KeyMode::layout, .repeats = true, .key_name = "Tab",
         .help = "select the next gauge, in line order",
         .act = [](W& w, const Control&) { w.viewer_.select_next(true); }},
        {.command = Command::select_previous, .menu = Menu::layout, .menu_text = "&Previous gauge",
         .virtual_key = VK_TAB, .key_mode = KeyMode::layout, .with_shift = true, .repeats = true,
         .key_name = "Shift+Tab",
         .help = "select the gauge before, in line order",
         .act = [](W& w, const Control&) { w.viewer_.select_next(false); }},
        move_control(Command::move_left, VK_LEFT, false, nudge),
        move_control(Command::move_right, VK_RIGHT, false, nudge),
        move_control(Command::move_up, VK_UP, false, nudge), move_control(Command::move_down, VK_DOWN, false, nudge),
        move_control(Command::move_left_far, VK_LEFT, true, nudge),
        move_control(Command::move_right_far, VK_RIGHT, true, nudge),
        move_control(Command::move_up_far, VK_UP, true, nudge),
        move_control(Command::move_down_far, VK_DOWN, true, nudge),
        {.command = Command::add_gauge, .menu = Menu::layout, .menu_text = "&Add gauge",
         .virtual_key = VK_INSERT, .key_mode = KeyMode::layout, .key_name = "Insert",
         .help = "add a gauge from the gauges folder at the pointer",
         .act = [](W& w, const Control&) { w.add_gauge_at_pointer(); }},
        {.command = Command::remove_gauge, .menu = Menu::layout, .menu_text = "Re&move gauge",
         .virtual_key = VK_DELETE, .key_mode = KeyMode::layout, .key_name = "Delete",
         .help = "remove the selected gauge",
         .act = [](W& w, const Control&) { w.report(w.viewer_.remove_selected(), "gauge removed"); }},
        {.command = Command::next_snap, .menu = Menu::layout, .menu_text = "Next s&nap",
         .virtual_key = 'G', .key_mode = KeyMode::layout, .key_name = "G",
         .help = "snap off, or to 1, 5 or 10 units and edges, in turn",
         .act = [](W& w, const Control&) {
             const std::span<const int> grids = snap_grids();
             // The present snap is looked up by value, so G goes on from a grid chosen in the menu
             // as well.
             const auto now = std::find(grids.begin(), grids.end(), w.viewer_.snap());
             // The remainder wraps the end round to the start: from 5, at index 2, it goes to 10;
             // from 10, at index 3, (3 + 1) % 4 is 0, which is snap off. A snap that is not in the
             // list also starts again at off.
             w.set_snap(grids[now == grids.end() ? 0 : (now - grids.begin() + 1) % grids.size()]);
         }},
        snap_control(Command::snap_off, "Snap &off", snap, snapped),
        snap_control(Command::snap_1, "Snap to &1 unit", snap, snapped),
        snap_control(Command::snap_5, "Snap to &5 units", snap, snapped),
        snap_control(Command::snap_10, "Snap to 1&0 units", snap, snapped),
        window_control(Command::window_1, 1, show_window),
        window_control(Command::window_2, 2, show_window),
        window_control(Command::window_3, 3, show_window),
        window_control(Command::window_4, 4, show_window),
        window_control(Command::window_5, 5, show_window),
        window_control(Command::window_6, 6, show_window),
        window_control(Command::window_7, 7, show_window),
        window_control(Command::window_8, 8, show_window),
        window_control(Command::window_9, 9, show_window),
    };
    return table;
}

const Control* control_for_key(unsigned virtual_key, bool with_ctrl, bool with_shift, bool layout_mode) {
    // The search rules out the opposite mode instead of asking for the present one, so that
    // KeyMode::any rows match in both.
    const KeyMode other_mode = layout_mode ? KeyMode::live : KeyMode::layout;
    for (const Control& control : controls()) {
        // Ctrl and Shift must match exactly, not merely be included: R records, Ctrl+R reloads,
        // and Ctrl+Shift+R finds nothing. The test for 0 keeps a key code of 0 from matching the
        // snap rows, which have no key.
        if (virtual_key != 0 && control.virtual_key == virtual_key && control.with_ctrl == with_ctrl &&
            control.with_shift == with_shift && control.key_mode != other_mode) {
            return &control;
        }
    }
    return nullptr;
}

// Gives null for identifiers without a row, among them windows past the ninth and the gauges to
// add; a caller has to decode those with window_of() and gauge_choice_of().
const Control* control_for_command(unsigned identifier) {
    for (const Control& control : controls()) {
        if (static_cast<unsigned>(control.command) == identifier) return &control;
    }
    return nullptr;
}

// There is no default case, so a compiler that warns about unhandled enumerators can point here
// when a menu is added. Menu::none gives an empty string, not null.
const char* menu_title(Menu menu) {
    switch (menu) {
        case Menu::file: return "&File";
        case Menu::view: return "&View";
        case Menu::aircraft: return "&Aircraft";
        case Menu::layout: return "&Layout";
        case Menu::window: return "&Window";
        case Menu::none: break;
    }
    return "";
}

// Works on a copy and removes every '&', so a doubled one, which a menu shows as a literal
// ampersand, would vanish too. The text must not be null.
std::string without_mnemonic(const char* text) {
    std::string shown = text;
    std::erase(shown, '&');
    return shown;
}

std::optional<int> scale_of(Command command) {
    // Subtracted as signed integers, so a command before scale_1 gives a negative index and is
    // refused below, where an unsigned difference would wrap.
    const int index = static_cast<int>(command) - static_cast<int>(Command::scale_1);
    const int last = static_cast<int>(Command::scale_4) - static_cast<int>(Command::scale_1);
    if (index < 0 || index > last) return std::nullopt;
    return smallest_scale + index;
}

// snap_off gives 0, which is a value and not the empty result, so callers must test the optional
// itself and not the number. For snap_5 the index is 2 and the grid 5; next_snap, just before
// snap_off, gives -1 and so nothing.
std::optional<int> snap_of(Command command) {
    const int index = static_cast<int>(command) - static_cast<int>(Command::snap_off);
    if (index < 0 || index >= static_cast<int>(std::size(grids))) return std::nullopt;
    return grids[index];
}

// The span refers to a constant array with static storage, so it may be kept.
std::span<const int> snap_grids() { return grids; }

std::optional<Step> step_of(Command command) {
    const int index = static_cast<int>(command) - static_cast<int>(Command::move_left);
    // Eight commands in a row are accepted, indexes 0 to 7: the four single steps, then the four
    // far ones in the same order.
    if (index < 0 || index > static_cast<int>(Command::move_down_far) - static_cast<int>(Command::move_left)) {
        return std::nullopt;
    }
    // In the commands' order, left, right, up, down, which is not the order of the arrow keys'
    // codes that move_control() uses. y grows downwards, so up is -1.
    constexpr Step unit_steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const int by = index < 4 ? 1 : shifted_step_units;
    // The remainder picks the direction and `by` the length: move_down_far has index 7, so 7 % 4 =
    // 3 gives {0, 1}, times 10 is {0, 10}.
    return Step{unit_steps[index % 4].x * by, unit_steps[index % 4].y * by};
}

namespace {

// An item of the range [first, end) at `index`, and back.
std::optional<unsigned> item_in(unsigned first, unsigned end, std::size_t index) {
    // The index is compared with the length of the range before it is narrowed and added, so a
    // very large one cannot wrap round to a valid identifier.
    if (index >= end - first) return std::nullopt;
    return first + static_cast<unsigned>(index);
}
std::optional<std::size_t> index_in(unsigned first, unsigned end, unsigned identifier) {
    // `end` itself is outside the range. Testing `first` before subtracting matters because the
    // values are unsigned.
    if (identifier < first || identifier >= end) return std::nullopt;
    return identifier - first;
}

constexpr unsigned first_window_item = static_cast<unsigned>(Command::window_1);

}  // namespace

// Indexes 0 to 8 give window_1 to window_9. Index 9 gives the identifier just after window_9,
// which no Command names, and so on until the gauge choices begin.
std::optional<unsigned> window_item(std::size_t index) {
    return item_in(first_window_item, first_gauge_choice_item, index);
}

// Takes the identifiers of the nine commands and of the further items alike, so a key's row and a
// menu item lead to the same index.
std::optional<std::size_t> window_of(unsigned identifier) {
    return index_in(first_window_item, first_gauge_choice_item, identifier);
}

std::optional<unsigned> gauge_choice_item(std::size_t index) {
    // The end is exclusive, so one is added to keep 0xffff usable, the largest identifier that
    // fits the 16 bits WM_COMMAND carries. Index 0 gives 0x8000, index 32767 gives 0xffff, and
    // 32768 gives nothing.
    return item_in(first_gauge_choice_item, last_menu_item + 1, index);
}

std::optional<std::size_t> gauge_choice_of(unsigned identifier) {
    // Must use the same bounds as gauge_choice_item(), or an item would come back as a different
    // gauge or as none.
    return index_in(first_gauge_choice_item, last_menu_item + 1, identifier);
}

}  // namespace gaugeview
