// One window section of a panel.cfg, the simulator's panel description: an INI-like file of
// [sections] and key=value lines. The window's size_mm line gives the panel's size (one
// pixel per unit), background_color its colour, and each gaugeNN line a gauge and its box:
//   gauge00=wheellamps!wheellamps, 10, 10, 67, 68
// Keys and section names are matched without regard to case; keys and sections the host does
// not use are passed over, as the simulator does; lines starting with ; are comments, and so
// is everything from // to the end of a line. A UTF-8 byte-order mark and CRLF line ends are
// taken; a control character (but a tab) is an error. A module is named relative to the
// gauges folder and cannot leave it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "load/dib.h"
#include "host_records.h"
#include "panel/panel_window_name.h"

namespace gaugehost {

// A panel.cfg that cannot be used; its message names the file and, where there is one,
// the line that is wrong: "panel.cfg:7: ...".
struct PanelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct PlacedGauge {
    int line;            // of the gaugeNN line, counting from 1
    std::string module;  // the module's name, without ".gau"
    std::string gauge;
    PIXPOINT position;
    std::optional<std::int32_t> width_px;   // absent: the bitmap's own width
    std::optional<std::int32_t> height_px;  // given with the width; the width sets the scale
};

struct PanelWindow {
    PIXPOINT size;
    std::optional<panelhost::Rgba> background;
    std::vector<PlacedGauge> gauges;  // in the file's order, which is the drawing order
};

// The window's section of the file's text, `file_name` naming the file in messages. Throws
// PanelError.
PanelWindow parse_panel_window(std::string_view text, const std::string& file_name, std::string_view window);
// The same of the file at `path`. Throws PanelError.
PanelWindow read_panel_window(const std::filesystem::path& path, std::string_view window);

}  // namespace gaugehost
