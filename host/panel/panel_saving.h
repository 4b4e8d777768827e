// An edited panel.cfg written over the file it was read from: whole under a temporary name
// beside it, then renamed over it (output_file.h), so that a write that fails part way
// leaves the file as it was; the file as it was is kept first as NAME.bak where asked.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace gaugehost {

enum class Backup { none, keep_old };

// The file beside `path` that keeps it as it was: "panel.cfg.bak".
std::filesystem::path backup_path(const std::filesystem::path& path);

// Writes `text` to `path`. With Backup::keep_old, the file at `path`, where there is one, is
// first copied whole to backup_path(path), replacing an older copy; returns that path, or
// none where nothing was kept. Throws HostError "cannot write ..." naming the file that
// cannot be written, or PanelError where the old file cannot be opened to keep it.
std::optional<std::filesystem::path> save_panel_file(const std::filesystem::path& path, std::string_view text,
                                                     Backup backup);

}  // namespace gaugehost
