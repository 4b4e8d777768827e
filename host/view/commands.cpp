#include "commands.h"

#include <windows.h>

#include <string>
#include <vector>

#include "text_format.h"
#include "viewer.h"

namespace gaugeview {

namespace {

static_assert(static_cast<int>(Command::scale_4) - static_cast<int>(Command::scale_1) == largest_scale - smallest_scale,
              "one scale command for each scale the viewer draws at");

const std::string step_knots = panelhost::number(airspeed_step_knots) + " knots";

const std::vector<Control> control_table = {
    {Command::open, Menu::file, "&Open...", 'O', true, false, "Ctrl+O", "open a .gau module or a panel.cfg"},
    {Command::save_picture, Menu::file, "&Save picture...", 'S', true, false, "Ctrl+S", "save the picture as a PNG"},
    {Command::toggle_recording, Menu::file, "Start/stop &recording...", 'R', false, false, "R",
     "start recording an animated PNG, or stop and write it"},
    {Command::quit, Menu::file, "&Quit", 'Q', true, false, "Ctrl+Q", "quit"},
    {Command::scale_1, Menu::view, "Scale &1", '1', false, false, "1", "draw at scale 1"},
    {Command::scale_2, Menu::view, "Scale &2", '2', false, false, "2", "draw at scale 2"},
    {Command::scale_3, Menu::view, "Scale &3", '3', false, false, "3", "draw at scale 3"},
    {Command::scale_4, Menu::view, "Scale &4", '4', false, false, "4", "draw at scale 4"},
    {Command::night, Menu::view, "&Night", 'N', false, false, "N", "night on/off"},
    {Command::help, Menu::view, "&Help", VK_F1, false, false, "F1", "this help; F1 or Esc closes it"},
    {Command::electrics_failed, Menu::aircraft, "&Electrics failed", 'E', false, false, "E",
     "panel electrics failed on/off"},
    {Command::airspeed_up, Menu::aircraft, "Airspeed &up", VK_UP, false, true, "Up", "airspeed up " + step_knots},
    {Command::airspeed_down, Menu::aircraft, "Airspeed &down", VK_DOWN, false, true, "Down",
     "airspeed down " + step_knots},
    {Command::type_airspeed, Menu::aircraft, "Set &airspeed...", 'A', false, false, "A",
     "type an airspeed in knots (Enter applies, Esc cancels)"},
    {Command::pause, Menu::aircraft, "&Pause", VK_SPACE, false, false, "Space", "pause/run the clock"},
    {Command::step, Menu::aircraft, "&Step", VK_RIGHT, false, true, "Right", "one frame while paused"},
    {Command::reset_aircraft, Menu::aircraft, "&Reset", VK_F5, false, false, "F5", "the aircraft as at the start"},
};

}  // namespace

std::span<const Control> controls() { return control_table; }

const Control* control_for_key(unsigned virtual_key, bool with_ctrl) {
    for (const Control& control : control_table) {
        if (control.virtual_key == virtual_key && control.with_ctrl == with_ctrl) return &control;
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
    }
    return "";
}

std::optional<int> scale_of(Command command) {
    const int index = static_cast<int>(command) - static_cast<int>(Command::scale_1);
    const int last = static_cast<int>(Command::scale_4) - static_cast<int>(Command::scale_1);
    if (index < 0 || index > last) return std::nullopt;
    return smallest_scale + index;
}

}  // namespace gaugeview
