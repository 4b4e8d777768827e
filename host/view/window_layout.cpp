// The viewer window's part of layout mode: the Add gauge menu, the panel.cfg saved, and the
// questions asked before what is written or edited could be lost.
#include <algorithm>
#include <string>

#include "base/utf8_path.h"
#include "commands.h"
#include "window.h"
#include "wide_text.h"

namespace gaugeview {

namespace {

// "speeddial!speeddial, 100 x 100", or why the module offers none.
std::string choice_text(const Viewer& viewer, const GaugeChoice& choice) {
    if (choice.refused) return choice.module + ".gau: " + *choice.refused;
    // A choice without a known size is listed by its name alone.
    const std::optional<PIXPOINT> size = viewer.default_size(choice);
    return choice.name() + (size ? ", " + std::to_string(size->x) + " x " + std::to_string(size->y) : "");
}

}  // namespace

void ViewerWindow::add_gauge_at_pointer() {
    if (!viewer_.layout_mode()) return;
    // The list is rebuilt just before it pops up, so that the identifiers the menu returns match
    // the gauge choices as they stand now.
    update_add_menu();
    POINT screen;
    // In screen coordinates, which TrackPopupMenu takes as they are.
    GetCursorPos(&screen);
    // The choice comes back as a command of its own.
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(add_menu_, TPM_RETURNCMD | TPM_NONOTIFY, screen.x, screen.y, 0, window_, nullptr));
    // 0 means that the menu was dismissed without a choice; the greyed placeholder rows carry 0
    // too.
    if (chosen != 0) run(chosen);
}

std::string ViewerWindow::panel_file_name() const {
    const std::optional<std::filesystem::path> path = viewer_.panel_path();
    return path ? panelhost::utf8_text(path->filename()) : "the panel.cfg";
}

void ViewerWindow::set_snap(int grid_units) {
    viewer_.set_snap(grid_units);
    // 0 or less reads as off; 5 gives "snap to 5 units and to the edges".
    message_ = grid_units > 0 ? "snap to " + std::to_string(grid_units) + " units and to the edges" : "snap off";
}

bool ViewerWindow::save_panel() {
    // The question is asked only where the file changed on disk, and any answer but yes leaves
    // that file as it is.
    if (viewer_.panel_changed_on_disk() &&
        ask(panel_file_name() + " changed on disk since it was read or saved. Save over it?", false) !=
            Answer::yes) {
        message_ = "not saved: " + panel_file_name() + " changed on disk (Ctrl+R reads it again)";
        return false;
    }
    const std::optional<std::string> error = viewer_.save_panel();
    report(error, "saved " + panel_file_name());
    return !error;
}

bool ViewerWindow::may_drop_edits() {
    if (!viewer_.panel_unsaved()) return true;
    switch (ask(panel_file_name() + " has changes not saved. Save them first?", true)) {
        // A yes may lead to a second question, about overwriting; if that is declined or the save
        // fails, the edits are kept and the caller must not go on.
        case Answer::yes: return save_panel();
        case Answer::no: return true;
        case Answer::cancel: return false;
    }
    return false;
}

Answer ViewerWindow::ask(const std::string& question, bool can_cancel) {
    if (settings_.ask) return settings_.ask(question, can_cancel);
    const int answer = MessageBoxW(window_, wide(question).c_str(), L"gaugeview",
                                   (can_cancel ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION);
    // Anything but Yes or No counts as cancel, including the 0 that MessageBoxW returns when it
    // fails, so a failed box never lets edits be dropped or a file be overwritten.
    return answer == IDYES ? Answer::yes : answer == IDNO ? Answer::no : Answer::cancel;
}

// Empties the menu from the top, then refills it for the current mode.
void ViewerWindow::update_add_menu() {
    while (GetMenuItemCount(add_menu_) > 0) DeleteMenu(add_menu_, 0, MF_BYPOSITION);
    if (!viewer_.layout_mode()) {
        AppendMenuA(add_menu_, MF_STRING | MF_GRAYED, 0, "In layout mode (L)");
        return;
    }
    const std::vector<GaugeChoice>& choices = viewer_.gauge_choices();
    if (choices.empty()) AppendMenuA(add_menu_, MF_STRING | MF_GRAYED, 0, "No gauge modules in the gauges folders");
    // The identifier comes from the position in the whole list, so refused modules use one up as
    // well: with the second of three refused, the third still gets the identifier for index 2.
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const auto item = gauge_choice_item(i);
        if (!item) break;  // no identifier left for a menu item
        AppendMenuA(add_menu_, MF_STRING | (choices[i].refused ? MF_GRAYED : 0), *item,
                    choice_text(viewer_, choices[i]).c_str());
    }
}

void ViewerWindow::watch_panel_file() {
    if (viewer_.newly_changed_on_disk()) {
        message_ = panel_file_name() + " changed on disk: Ctrl+R reads it again";
    }
}

}  // namespace gaugeview
