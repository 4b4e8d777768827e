/*
 * Keeps the versions of a panel's text in one list, with an index to the present one, beside a
 * copy of the file's bytes. A change drops the versions after the index and appends its own, while
 * undo and redo only move the index. Saving and reloading renew the copy.
 */
#include "panel_history.h"

#include "panel/panel_config.h"
#include "panel/panel_saving.h"

namespace gaugeview {

PanelHistory::PanelHistory(std::filesystem::path path, std::string text)
    : path_(std::move(path)), on_disk_(text) {
    versions_.push_back({.text = gaugehost::PanelText(std::move(text)), .change = {}});
}

void PanelHistory::change(gaugehost::PanelText text, Change what) {
    versions_.erase(versions_.begin() + static_cast<std::ptrdiff_t>(now_ + 1), versions_.end());
    versions_.push_back({.text = std::move(text), .change = std::move(what)});
    ++now_;
}

std::optional<PanelHistory::Change> PanelHistory::undo() {
    if (now_ == 0) return std::nullopt;
    // Returns the change that led to the version left: from index 2, version 2's, stopping at 1;
    // redo then returns the same one.
    return versions_[now_--].change;
}

std::optional<PanelHistory::Change> PanelHistory::redo() {
    if (now_ + 1 == versions_.size()) return std::nullopt;
    return versions_[++now_].change;
}

bool PanelHistory::unsaved() const { return text().text() != on_disk_; }

bool PanelHistory::changed_on_disk() const {
    try {
        return gaugehost::read_panel_text(path_) != on_disk_;
    } catch (const gaugehost::PanelError&) {
        return true;
    }
}

void PanelHistory::save() {
    gaugehost::save_panel_file(path_, text().text(),
                               backed_up_ ? gaugehost::Backup::none : gaugehost::Backup::keep_old);
    // Set only once the write has not thrown, so a failed first save still keeps the old file next
    // time.
    backed_up_ = true;
    on_disk_ = text().text();
}

void PanelHistory::reload(const std::string& section) {
    std::string read = gaugehost::read_panel_text(path_);
    on_disk_ = read;
    change(gaugehost::PanelText(std::move(read)), {.section = section, .key = std::nullopt});
}

}  // namespace gaugeview
