// An aircraft's panel folder as a designer leaves it, written by the test program into a
// scratch folder: a panel.cfg of three windows (two titled, one not; idents as a number) with
// Windows line ends, odd spacing and comments, gauge lines with w and h, with w only, with
// neither and with a field after h, and planted mistakes (a stretched gauge, one reaching
// past its window, an unknown module, an unknown gauge, a key this host does not use); beside
// it two backgrounds, 8-bit bottom-up and 24-bit top-down, each of two colours, its top half
// and its bottom half, with pure black corners. The gauges are the build's modules.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host_records.h"
#include "load/dib.h"

namespace fixture_panel {

// The panel.cfg, written once for the test program's run.
const std::filesystem::path& panel_cfg();

// The windows in the order the file lists them: titled ones by their titles, then the rest.
struct Window {
    const char* section;
    const char* title;  // null: untitled
    const char* ident;  // null: none
    PIXPOINT size_px;
};
inline constexpr Window windows[] = {
    {"Window00", "Main", "100", {320, 200}},   // size_mm 640,400 on a 320 x 200 background
    {"Window01", "Radio", "10002", {120, 80}},  // no size_mm: its background's size
    {"Window02", nullptr, nullptr, {100, 50}},  // size_mm alone, and a colour
};

// The backgrounds' colours; their corners are pure black, see-through, within this square.
inline constexpr panelhost::Rgba main_top{90, 60, 30, 255}, main_bottom{60, 90, 30, 255};
inline constexpr panelhost::Rgba radio_top{30, 90, 120, 255}, radio_bottom{120, 90, 30, 255};
inline constexpr panelhost::Rgba untitled_colour{10, 20, 30, 255};
inline constexpr int corner_px = 4;

// Where lines are drawn, in their window's pixels.
struct Box {
    PIXPOINT position;
    PIXPOINT size;
};
// Window00, half a pixel a design unit: the selector plate (31 x 29, drawn to its edges) at
// its default width of 100 units, its height as its aspect gives; the two lines that cannot
// be opened, marked.
inline constexpr Box default_width_switch{{10, 10}, {50, 47}};
inline constexpr Box unknown_module{{100, 130}, {20, 20}};
inline constexpr Box unknown_gauge{{150, 130}, {30, 20}};
// Window01, a pixel a unit: the plate at w 62, h 29, stretched to twice its width alone, in
// the background's top half.
inline constexpr Box stretched_switch{{40, 5}, {62, 29}};

// A problem the file holds, as gaugehost tells it.
struct Problem {
    const char* window;  // the window section it stands in
    int line;
    bool error;
    std::string message;
};
// Every one, in line order; the modules looked for in `gauges`, written with '/'.
std::vector<Problem> problems(const std::string& gauges);

}  // namespace fixture_panel
