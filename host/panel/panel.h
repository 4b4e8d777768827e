// --panel: a window of a panel.cfg as a run session: its size and colour, and the gauge of
// each gaugeNN line opened at its place and at the scale its width asks for. The viewer
// draws the window at a whole scale: every size, place and width in the file times it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "panel/panel_config.h"
#include "run/session.h"

namespace gaugehost {

// Where a gauge of the run came from.
struct GaugeOrigin {
    std::filesystem::path module;  // the module's file, as opened
    std::optional<int> line;       // of its panel.cfg line; none for the single-gauge command
};

// The window's size at the scale and its background colour.
panelhost::PanelLook panel_look(const PanelWindow& window, int scale = 1);

// The folder a panel's modules are read from: the one given, else the panel.cfg's own, and
// "." for a panel.cfg named without a folder.
std::filesystem::path modules_folder(const std::optional<std::filesystem::path>& given,
                                     const std::filesystem::path& panel_cfg);

// Opens each line's gauge from the module of its name in `folder`, in the file's order, at
// its place and width at the scale; a line without a width draws its gauge at the scale.
// Returns where each came from. Throws PanelError naming the file and the line.
std::vector<GaugeOrigin> open_panel(panelhost::Session& session, const PanelWindow& window,
                                    const std::filesystem::path& folder, const std::string& file_name, int scale = 1);

}  // namespace gaugehost
