/*
 * Applies the command line's edits to a panel.cfg's text in memory, then prints that text or saves
 * it. The window is picked once, from a parse of the unedited text, and the edits go to its
 * section one after another. An edit that fails ends the run before anything is printed or
 * written, so the edits come out all together or not at all.
 */
#include "panel_edits.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/utf8_path.h"
#include "panel/panel_saving.h"
#include "panel/panel_text.h"
#include "panel_windows.h"

namespace gaugehost {

namespace {

// The edit made, as the line of --write tells it: "gauge03 set", "gauge06 added".
std::string made(PanelText& text, const std::string& section, const PanelEdit& edit) {
    switch (edit.kind) {
        case PanelEdit::Kind::set: text.set(section, edit.gauge); return edit.gauge.key + " set";
        // The key told is the one add returns, not the one in the edit.
        case PanelEdit::Kind::add: return text.add(section, edit.gauge) + " added";
        case PanelEdit::Kind::remove: text.remove(section, edit.gauge.key); return edit.gauge.key + " removed";
    }
    return {};
}

// The text on standard output byte for byte: its line ends as they are, not as the C
// library's text mode would make them.
void print_exactly(const std::string& text) {
    // Text already buffered must leave in the old mode, before the switch.
    std::fflush(stdout);
    const int mode = _setmode(_fileno(stdout), _O_BINARY);
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Flushed before the mode is restored: bytes still buffered would go out in text mode, where
    // "\r\n" becomes "\r\r\n".
    std::fflush(stdout);
    _setmode(_fileno(stdout), mode);
}

}  // namespace

int edit_panel(const Options& options) {
    const std::filesystem::path path = panelhost::utf8_path(options.panel_path);
    std::optional<PanelText> text;
    try {
        // The optional lets the text be built inside the try and still be used after it.
        text.emplace(read_panel_text(path));
    } catch (const PanelError& error) {
        return fail(exit_bad_module, error.what());
    }
    const PanelFile file = parse_panel_file(text->text(), panelhost::utf8_text(path.filename()), ".");
    const PanelWindow* window = file.asked(options.window);
    if (!window) {
        return fail(exit_bad_arguments, options.window ? file.no_window_named(*options.window)
                                                       : no_window_problem().told(file.file_name));
    }
    std::string edits;
    for (const PanelEdit& edit : options.edits) {
        try {
            edits += (edits.empty() ? "" : ", ") + made(*text, window->section, edit);
        } catch (const PanelError& error) {
            return fail(exit_bad_arguments, edit.given + ": " + error.what());
        }
    }
    if (!options.write) {
        print_exactly(text->text());
        return exit_ok;
    }
    try {
        const std::optional<std::filesystem::path> kept = save_panel_file(path, text->text(), Backup::keep_old);
        const std::string told = options.panel_path + ": " + edits + " in [" + window->section + "]; written" +
                                 (kept ? ", the old file kept as " + panelhost::utf8_text(*kept) : "");
        // The path goes in as an argument, so a percent sign in it is not read as a format.
        std::printf("%s\n", told.c_str());
    } catch (const std::runtime_error& error) {  // HostError, or PanelError where the old file is gone
        return fail(exit_run_failed, error.what());
    }
    return exit_ok;
}

}  // namespace gaugehost
