// A window of a panel.cfg opened as the simulator sizes it, into a run session.
//
// The window's pixel size is its background bitmap's size, or its size_mm where it has no
// background; without size_mm, a window with a background takes the background's size as
// its design size. A gauge's place and size are its design units times pixels over design
// units, on each axis. Given w and h, the gauge is stretched to w x h; given w alone, h keeps
// the gauge's aspect; given neither, w is the gauge's default width (its header's first size
// field) in design units. The whole window, background included, is then drawn `scale`
// times larger.
//
// A gauge that cannot be opened (its module not in the folder, not a gauge module, without
// that gauge) or that faults or misuses the host is marked in its place with its
// module!gauge name, and the rest of the window is drawn.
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

// Design units to window pixels, each axis on its own, at the drawing scale.
struct WindowSizing {
    PIXPOINT design;  // the design size: size_mm, or the background's size
    PIXPOINT pixels;  // the window's size in pixels at scale 1
    double scale = 1.0;
    // false: the window has no size of its own (no size_mm, no background); it is drawn one
    // pixel a unit, as large as its gauges reach.
    bool sized = true;

    // The window's size in pixels at the scale.
    PIXPOINT size_px() const;
    // A point or a size in design units as window pixels at the scale.
    PIXPOINT point_px(PIXPOINT design_point) const;
    PIXPOINT size_px(PIXPOINT design_size) const;
};

// The window's look: its size, colour and background at the scale.
struct WindowLook {
    panelhost::PanelLook look;
    WindowSizing sizing;
    std::optional<PIXPOINT> background_px;  // the background bitmap's own size, where read
    std::vector<PanelProblem> problems;     // a background missing or unreadable, size_mm
                                            // against the background's aspect, no size at all

    // The same look at another drawing scale, its background not read again.
    WindowLook at_scale(double scale) const;
};
WindowLook window_look(const PanelFile& file, const PanelWindow& window, double scale = 1.0);

// A gauge line as opened: its box in window pixels at the scale, and whether it is drawn.
struct PlacedBox {
    const PlacedGauge* line;
    PIXPOINT position_px;
    PIXPOINT size_px;
    bool drawn;  // false: marked in its place
};

struct OpenedWindow {
    std::vector<GaugeOrigin> origins;  // of each gauge the session opened, in its order
    std::vector<PlacedBox> boxes;      // of every line, in the file's order
    // Lines not drawn, gauges partly or wholly outside the window, stretched gauges (w and
    // h of another aspect than the bitmap's by more than 1 %).
    std::vector<PanelProblem> problems;
};

// The folders a panel's modules are looked for in, in order: the one given alone; else the
// panel.cfg's own ("." for a panel.cfg named without a folder), then its aircraft's
// ..\..\..\Gauges folder where there is one (a panel folder lies in
// SIMULATOR\Aircraft\NAME\panel).
std::vector<std::filesystem::path> modules_folders(const std::optional<std::filesystem::path>& given,
                                                   const std::filesystem::path& panel_cfg);

// Opens each line's gauge from the module of its name in the first of `folders` that holds
// it (found in any case), in the file's order, at its place and size as `sizing` maps them.
// A line whose gauge cannot be opened is marked in the session and named in the problems,
// a module not found with the folders looked in. Throws panelhost::ModuleFault where module
// code faulted, which ends the run.
OpenedWindow open_window(panelhost::Session& session, const PanelWindow& window, const WindowSizing& sizing,
                         const std::vector<std::filesystem::path>& folders);

}  // namespace gaugehost
