/*
 * Saves an edited panel file, first copying the old one beside it where asked. The backup is
 * written before the panel file, so a backup that cannot be written or read throws while the old
 * file is still untouched.
 */
#include "panel/panel_saving.h"

#include <cstdint>
#include <span>
#include <string>

#include "draw/output_file.h"
#include "panel/panel_config.h"

namespace gaugehost {

namespace {

std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::filesystem::path backup_path(const std::filesystem::path& path) {
    // path's += appends text without a separator, where /= would add a component: "panel.cfg"
    // becomes "panel.cfg.bak".
    std::filesystem::path backup = path;
    return backup += ".bak";
}

std::optional<std::filesystem::path> save_panel_file(const std::filesystem::path& path, std::string_view text,
                                                     Backup backup) {
    std::optional<std::filesystem::path> kept;
    std::error_code error;
    if (backup == Backup::keep_old && std::filesystem::exists(path, error)) {
        const std::string old = read_panel_text(path);
        kept = backup_path(path);
        panelhost::write_output_file(*kept, bytes_of(old), "panel file backup");
    }
    panelhost::write_output_file(path, bytes_of(text), "panel file");
    return kept;
}

}  // namespace gaugehost
