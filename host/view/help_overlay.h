// The help overlay that F1 shows over the window: the key of every control that acts in
// the window's mode and what it does, from the one table of controls, and what the mouse
// does there.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace gaugeview {

struct HelpLine {
    std::string key;  // "Ctrl+O"
    std::string text;  // "open a .gau module or a panel.cfg"
};

std::vector<HelpLine> help_lines(bool layout_mode);

void draw_help_overlay(HDC dc, const RECT& client, bool layout_mode);

}  // namespace gaugeview
