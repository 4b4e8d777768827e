// The panel.cfg read from its file, apart from its parsing so that the parser builds on its
// own (the fuzz target parses text it is given).
#include "base/input_file.h"
#include "base/utf8_path.h"
#include "panel/panel_config.h"

namespace gaugehost {

std::string read_panel_text(const std::filesystem::path& path) {
    try {
        return panelhost::read_input_file(path);
    } catch (const panelhost::InputFileError& error) {
        throw PanelError(error.what());
    }
}

PanelFile parse_panel_text(std::string_view text, const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path();
    return parse_panel_file(text, panelhost::utf8_text(path.filename()), folder.empty() ? "." : folder);
}

PanelFile read_panel_file(const std::filesystem::path& path) { return parse_panel_text(read_panel_text(path), path); }

}  // namespace gaugehost
