/*
 * Turns a panel window that was already read into what a session works on: its look, and one
 * opened gauge for each placed line.
 */
#include "panel.h"

#include "error.h"
#include "typed_path.h"

namespace gaugehost {

panelhost::PanelLook panel_look(const PanelWindow& window) {
    return {.size_px = window.size, .background = window.background};
}

std::vector<GaugeOrigin> open_panel(panelhost::Session& session, const PanelWindow& window,
                                    const std::filesystem::path& folder, const std::string& file_name) {
    std::vector<GaugeOrigin> origins;
    for (const PlacedGauge& placed : window.gauges) {
        const std::filesystem::path module = file_in(folder, placed.module + ".gau");
        try {
            session.open({.module = module, .gauge = placed.gauge, .position = placed.position, .width_px = placed.width_px});
        } catch (const panelhost::HostError& error) {
            // The file name and line go in front of the host's message, as "panel.cfg:12: ...";
            // the first failing line ends the loop.
            throw PanelError(file_name + ":" + std::to_string(placed.line) + ": " + error.what());
        }
        origins.push_back({.module = module, .line = placed.line});
    }
    return origins;
}

}  // namespace gaugehost
