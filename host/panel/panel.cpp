#include "panel/panel.h"

#include <windows.h>

#include <algorithm>

#include "draw/raster.h"
#include "base/error.h"
#include "panel/typed_path.h"
#include "base/module_call.h"
#include "base/text_format.h"

namespace gaugehost {

std::filesystem::path modules_folder(const std::optional<std::filesystem::path>& given,
                                     const std::filesystem::path& panel_cfg) {
    const std::filesystem::path folder = given.value_or(panel_cfg.parent_path());
    return folder.empty() ? "." : folder;
}

namespace {

PIXPOINT scaled(PIXPOINT point, int scale) { return {point.x * scale, point.y * scale}; }

// The path of a file or folder as the system opens it: links and junctions followed, short
// names long. Empty where it cannot be opened.
std::filesystem::path final_path(const std::filesystem::path& path) {
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too.
    HANDLE handle = CreateFileW(path.wstring().c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {};
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
    if (length >= name.size()) {
        name.resize(length + 1);
        length = GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
    }
    CloseHandle(handle);
    if (length == 0 || length >= name.size()) return {};
    name.resize(length);
    return std::filesystem::path(name);
}

// The module's file as the system opens it must lie inside the gauges folder as the system
// opens that: a name that stays inside the folder as written may still lead out of it
// through a link. A module that is not there is left for loading to name.
void check_inside(const std::filesystem::path& module, const std::filesystem::path& folder, const std::string& where) {
    const std::filesystem::path file = final_path(module);
    if (file.empty()) return;
    // Both as the system spells them ("\\?\C:\..."), so a prefix of whole names compares.
    const std::wstring file_name = file.native();
    const std::wstring folder_name = final_path(folder).native();
    const bool inside = !folder_name.empty() && file_name.size() > folder_name.size() + 1 &&
                        file_name.starts_with(folder_name) && file_name[folder_name.size()] == L'\\';
    if (!inside) throw PanelError(where + module.string() + " lies outside the gauges folder " + folder.string());
}

}  // namespace

panelhost::PanelLook panel_look(const PanelWindow& window, int scale) {
    return {.size_px = scaled(window.size, scale), .background = window.background};
}

std::vector<GaugeOrigin> open_panel(panelhost::Session& session, const PanelWindow& window,
                                    const std::filesystem::path& folder, const std::string& file_name, int scale) {
    std::vector<GaugeOrigin> origins;
    for (const PlacedGauge& placed : window.gauges) {
        const std::filesystem::path module = file_in(folder, placed.module + ".gau");
        const std::string where = file_name + ":" + std::to_string(placed.line) + ": ";
        check_inside(module, folder, where);
        std::optional<std::int32_t> width_px = placed.width_px;
        if (width_px) *width_px *= scale;
        try {
            const panelhost::Gauge& gauge = session.open({.module = module,
                                                          .gauge = placed.gauge,
                                                          .position = scaled(placed.position, scale),
                                                          .width_px = width_px,
                                                          .scale = double(scale)});
            const double largest = std::max(gauge.scale().x, gauge.scale().y);
            if (largest > panelhost::largest_scale) {
                throw PanelError(where + "w " + std::to_string(*width_px) + " draws the gauge at " +
                                 panelhost::number(largest) + " times its size, more than " +
                                 panelhost::number(panelhost::largest_scale));
            }
        } catch (const panelhost::ModuleFault&) {
            throw;  // a run that failed, not a line that is wrong
        } catch (const panelhost::HostError& error) {
            throw PanelError(where + error.what());
        }
        origins.push_back({.module = module, .line = placed.line});
    }
    return origins;
}

}  // namespace gaugehost
