#include "file_dialogs.h"

#include <commdlg.h>

#include "base/text_fields.h"

namespace gaugeview {

namespace {

bool is_panel_file(const std::string& path) {
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos) return false;
    return panelhost::lower(std::string_view(path).substr(dot)) == ".cfg";
}

}  // namespace

std::optional<ViewRequest> ask_what_to_open(HWND owner, const std::optional<std::filesystem::path>& gauges_folder) {
    char path[MAX_PATH] = "";
    OPENFILENAMEA dialog{.lStructSize = sizeof dialog};
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = "Gauge modules and panels (*.gau, *.cfg)\0*.gau;*.cfg\0Gauge modules (*.gau)\0*.gau\0"
                         "Panels (*.cfg)\0*.cfg\0All files\0*.*\0";
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrTitle = "Open a gauge module or a panel.cfg";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameA(&dialog)) return std::nullopt;
    const bool panel = is_panel_file(path);
    return ViewRequest{.path = path, .panel = panel, .gauges_folder = panel ? gauges_folder : std::nullopt};
}

std::optional<std::string> ask_png_path(HWND owner, const char* title, const char* suggested) {
    char path[MAX_PATH];
    lstrcpynA(path, suggested, MAX_PATH);
    OPENFILENAMEA dialog{.lStructSize = sizeof dialog};
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = "PNG pictures (*.png)\0*.png\0All files\0*.*\0";
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrTitle = title;
    dialog.lpstrDefExt = "png";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameA(&dialog)) return std::nullopt;
    return std::string(path);
}

}  // namespace gaugeview
