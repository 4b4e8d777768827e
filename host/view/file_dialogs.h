// The standard file dialogs the viewer asks with: what to open, and where a PNG or a
// scenario goes.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

#include "viewer.h"

namespace gaugeview {

// A .gau module, or a panel.cfg (a .cfg file) with its first window, its modules in
// `gauges_folder` where given, else where the simulator looks for them; none where the
// dialog was cancelled.
std::optional<ViewRequest> ask_what_to_open(HWND owner, const std::optional<std::filesystem::path>& gauges_folder);

// The PNG file the save dialog names (UTF-8), `suggested` at first; none where it was
// cancelled.
std::optional<std::string> ask_png_path(HWND owner, const char* title, const char* suggested);
// The same for a scenario's text file.
std::optional<std::string> ask_scenario_path(HWND owner, const char* suggested);

}  // namespace gaugeview
