// The panel-file parser on any text: a window, or its one error type naming the line.
#include <cstdint>
#include <string_view>

#include "panel/panel_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        gaugehost::parse_panel_window(text, "panel.cfg", "Window00");
    } catch (const gaugehost::PanelError&) {
    }
    return 0;
}
