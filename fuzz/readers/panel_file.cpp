// The panel-file reader on any text: a model of the file and its problems, whatever the
// text, in which every window is found by its own section's name.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "panel/panel_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const gaugehost::PanelFile file = gaugehost::parse_panel_file(text, "panel.cfg", ".");
    for (const gaugehost::PanelWindow& window : file.windows) {
        if (file.find(window.section) != &window) std::abort();
    }
    return 0;
}
