#include "panel/panel_saving.h"

#include <cstdint>
#include <fstream>
#include <span>
#include <sstream>

#include "base/error.h"
#include "draw/output_file.h"

namespace gaugehost {

namespace {

std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::filesystem::path backup_path(const std::filesystem::path& path) {
    std::filesystem::path backup = path;
    return backup += ".bak";
}

std::optional<std::filesystem::path> save_panel_file(const std::filesystem::path& path, std::string_view text,
                                                     Backup backup) {
    std::optional<std::filesystem::path> kept;
    std::error_code error;
    if (backup == Backup::keep_old && std::filesystem::exists(path, error)) {
        std::ifstream old(path, std::ios::binary);
        if (!old) throw panelhost::HostError("cannot read panel file " + path.string() + " to keep it");
        std::ostringstream bytes;
        bytes << old.rdbuf();  // an empty file inserts nothing, which is no error here
        kept = backup_path(path);
        panelhost::write_output_file(*kept, bytes_of(bytes.view()), "panel file backup");
    }
    panelhost::write_output_file(path, bytes_of(text), "panel file");
    return kept;
}

}  // namespace gaugehost
