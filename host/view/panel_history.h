// The panel.cfg as layout mode edits it: its text now, each version before it for undo and
// after it for redo, and its file: the bytes last read from it or written to it, against
// which the text is unsaved and the file changed on disk by another program.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "panel/panel_text.h"

namespace gaugeview {

class PanelHistory {
  public:
    // What a change did: the window section it was made in, and the key of the gauge line
    // it set, added or removed (none for the whole file read again).
    struct Change {
        std::string section;
        std::optional<std::string> key;
    };

    // The file at `path` as read, its bytes `text`.
    PanelHistory(std::filesystem::path path, std::string text);

    const std::filesystem::path& path() const { return path_; }
    const gaugehost::PanelText& text() const { return versions_[now_].text; }

    // The text after a change, which can then be undone; what was undone before it can no
    // longer be redone.
    void change(gaugehost::PanelText text, Change what);
    // Each steps one version back or on and returns the change it undid or redid; none
    // where there is none.
    std::optional<Change> undo();
    std::optional<Change> redo();

    // Whether the text differs from the file's as last read or written.
    bool unsaved() const;
    // Whether the file differs from what was last read from it or written to it, or can no
    // longer be read.
    bool changed_on_disk() const;
    // Writes the text over the file, whole or not at all; the first write keeps the file as
    // it stood as panel.cfg.bak beside it. Throws HostError naming what could not be written.
    void save();
    // The file read again: its bytes the text after a change that can be undone like any
    // other, in `section`. Throws PanelError where it cannot be read.
    void reload(const std::string& section);

  private:
    struct Version {
        gaugehost::PanelText text;
        Change change;  // that led to it; the first version's is none of these
    };

    std::filesystem::path path_;
    std::vector<Version> versions_;
    std::size_t now_ = 0;
    std::string on_disk_;  // the bytes last read or written
    bool backed_up_ = false;
};

}  // namespace gaugeview
