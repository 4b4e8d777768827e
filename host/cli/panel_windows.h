// The panel.cfg that --panel names, read, the windows the command line asks for chosen, and
// each opened into a session of its own: what drawing, --windows and --check share.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "options.h"
#include "panel/panel.h"

namespace gaugehost {

struct ChosenWindows {
    PanelFile file;
    // --window's, else the first, or with --all-windows (and --windows) every one; none where
    // the file has no window section, which only --check takes (as one of its problems).
    std::vector<const PanelWindow*> windows;
    std::vector<std::filesystem::path> folders;  // where the modules are looked for
};

// The file read and its windows chosen; where it cannot be read, has no window of --window's
// name, or (but for --check) no window at all, the error told and its exit code.
std::variant<ChosenWindows, int> choose_windows(const Options& options);

// What reading found of the windows chosen and of the file outside every window.
std::vector<PanelProblem> reading_problems(const ChosenWindows& chosen);

// A window at a drawing scale in a session of its own, its look read, its lines then opened.
class WindowOpening {
  public:
    // `keeping`: what the session keeps of its journal and timeline (kept_for_report).
    WindowOpening(const ChosenWindows& chosen, const PanelWindow& window, double scale,
                  const panelhost::Keeping& keeping = {});

    // Opens every line's gauge. Throws panelhost::ModuleFault where module code faulted.
    void open();

    const PanelWindow& window() const { return window_; }
    const WindowLook& look() const { return look_; }
    panelhost::Session& session() { return session_; }
    const OpenedWindow& opened() const { return opened_; }
    // What the look and the opening found.
    std::vector<PanelProblem> problems() const;

  private:
    const ChosenWindows& chosen_;
    const PanelWindow& window_;
    WindowLook look_;
    panelhost::Session session_;
    OpenedWindow opened_;
};

}  // namespace gaugehost
