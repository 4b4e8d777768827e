/*
 * Fills an OPENFILENAMEW around a MAX_PATH buffer on the stack, runs the system's dialog and turns
 * the path left in the buffer into a request or UTF-8 text. Both save dialogs go through one
 * helper and differ in title, filter and extension. A path to open is sorted into panel or module
 * by its extension alone; its content is not read here.
 */
#include "file_dialogs.h"

#include <commdlg.h>

#include "base/text_fields.h"
#include "wide_text.h"

namespace gaugeview {

namespace {

bool is_panel_file(const std::string& path) {
    // The last dot of the whole path: "C:\v1.2\panel" gives ".2\panel", which is no match, and
    // "Panel.CFG" matches once lowered.
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos) return false;
    return panelhost::lower(std::string_view(path).substr(dot)) == ".cfg";
}

// The save dialog: `filter` as OPENFILENAMEW takes it, `extension` added to a name typed
// without one.
std::optional<std::string> ask_save_path(HWND owner, const char* title, const char* suggested, const wchar_t* filter,
                                         const wchar_t* extension) {
    wchar_t path[MAX_PATH];
    // The buffer carries the suggestion in and the answer out, so it is filled before the call; a
    // longer suggestion is cut to fit.
    lstrcpynW(path, wide(suggested).c_str(), MAX_PATH);
    // The dialog gets only a pointer to the title, so the wide copy must outlive the call.
    const std::wstring wide_title = wide(title);
    OPENFILENAMEW dialog{.lStructSize = sizeof dialog};
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrTitle = wide_title.c_str();
    dialog.lpstrDefExt = extension;
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    // Zero means a failed dialog as well as a cancelled one; callers get none for both.
    if (!GetSaveFileNameW(&dialog)) return std::nullopt;
    return utf8(path);
}

}  // namespace

std::optional<ViewRequest> ask_what_to_open(HWND owner, const std::optional<std::filesystem::path>& gauges_folder) {
    wchar_t path[MAX_PATH] = L"";
    OPENFILENAMEW dialog{.lStructSize = sizeof dialog};
    dialog.hwndOwner = owner;
    // Pairs of label and pattern, each ended by a NUL; the literal's own terminator is the second
    // NUL that ends the list.
    dialog.lpstrFilter = L"Gauge modules and panels (*.gau, *.cfg)\0*.gau;*.cfg\0Gauge modules (*.gau)\0*.gau\0"
                         L"Panels (*.cfg)\0*.cfg\0All files\0*.*\0";
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrTitle = L"Open a gauge module or a panel.cfg";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) return std::nullopt;
    const bool panel = is_panel_file(utf8(path));
    return ViewRequest{
        .path = std::filesystem::path(path), .panel = panel, .gauges_folder = panel ? gauges_folder : std::nullopt};
}

std::optional<std::string> ask_png_path(HWND owner, const char* title, const char* suggested) {
    return ask_save_path(owner, title, suggested, L"PNG pictures (*.png)\0*.png\0All files\0*.*\0", L"png");
}

std::optional<std::string> ask_scenario_path(HWND owner, const char* suggested) {
    return ask_save_path(owner, "Save the actions as a scenario", suggested,
                         L"Scenarios (*.txt)\0*.txt\0All files\0*.*\0", L"txt");
}

}  // namespace gaugeview
