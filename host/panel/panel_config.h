// A panel.cfg as the simulator reads it: an INI-like file of [sections] and key=value lines.
// [Window Titles] names the windows (Window00=Main Panel, read from Window00 upwards until
// the numbering breaks); each [WindowNN] section is a window, titled or not. In a window:
//   file=NAME.bmp          its background bitmap, in the panel's folder
//   file_1024=NAME.bmp     a larger background, drawn where file= is absent
//   size_mm=W,H            its design size: every gauge's x, y, w and h are in these units
//   background_color=R,G,B
//   position=0..8, visible=0|1, ident=, window_size=, window_pos=   read, kept, reported
//   gaugeNN=module!gauge, x, y[, w[, h]][, more]
// Keys and section names are matched without regard to case; lines starting with ; are
// comments, and so is everything from // to the end of a line. A UTF-8 byte-order mark and
// CRLF line ends are taken. A module is named relative to the gauges folder and cannot
// leave it.
//
// Reading never stops at a wrong line: every problem is kept with its line, and the rest of
// the file is read, so that one run can name them all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host_records.h"
#include "load/dib.h"

namespace gaugehost {

// A panel.cfg that cannot be read at all (it cannot be opened; its message names the file),
// or an edit that cannot be made to it (its message names what is wrong).
struct PanelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One problem of a panel file. An error is what keeps a line or a gauge from being drawn
// as the file says; a warning is what the file says that the host takes but that is likely
// not meant, or that it does not use.
struct PanelProblem {
    enum class Severity { warning, error };
    Severity severity;
    int line;             // counting from 1; 0 for the file as a whole
    std::string message;  // what is wrong, and what to do about it
    std::optional<std::string> window;  // the window section the line stands in, as written

    // "panel.cfg:7: MESSAGE" (or "panel.cfg: MESSAGE" for line 0), after "warning: " for a
    // warning: the one wording of a problem, wherever it is shown.
    std::string told(const std::string& file_name) const;
};

bool is_error(const PanelProblem& problem);
// In line order; the problems of one line in the order found.
void sort_by_line(std::vector<PanelProblem>& problems);
// A file without any window section.
PanelProblem no_window_problem();

// A gaugeNN line. Places and sizes are in the window's design units.
struct PlacedGauge {
    int line;            // counting from 1
    std::string key;     // as written: "gauge03"
    int number;          // the NN of the key
    std::string module;  // the module's name, without ".gau"
    std::string gauge;
    PIXPOINT position;
    std::optional<std::int32_t> width;   // none: the gauge's default width
    std::optional<std::int32_t> height;  // none: as the gauge's aspect gives it
    std::optional<std::string> parameter;  // the fields after h as written, kept, not used
};

struct PanelWindow {
    std::string section;  // as written: "Window00"
    int line;             // of its [section] line
    std::optional<std::string> title;  // from [Window Titles]
    std::optional<std::string> ident;  // a number or a name, as written
    std::optional<PIXPOINT> size_mm;   // the design size
    std::optional<panelhost::Rgba> background_color;
    std::optional<std::string> file;       // the background bitmap's name, as written
    std::optional<std::string> file_1024;  // the larger background's name, as written
    std::optional<int> position;           // the screen anchor, 0 (top-left) to 8 (bottom-right)
    std::optional<bool> visible;
    std::optional<std::string> window_size;  // fractions of the screen, as written
    std::optional<std::string> window_pos;
    std::vector<PlacedGauge> gauges;  // in the file's order, which is the drawing order
    std::map<std::string, int, std::less<>> key_lines;  // each key read, in lower case, to its line

    // The background drawn: file=, else file_1024=; none without either.
    std::optional<std::string> background_file() const;
    // The key of the line that names it: "file", else "file_1024".
    std::string background_key() const;
    // The line of the key (in lower case), or of the section where the key is not given.
    int line_of(std::string_view key) const;
};

struct PanelFile {
    std::string file_name;          // the file's name in messages: "panel.cfg"
    std::filesystem::path folder;   // the panel's folder, where backgrounds are read from
    // The windows that [Window Titles] names, in its order, then the window sections it
    // does not name, in the file's order.
    std::vector<PanelWindow> windows;
    std::vector<PanelProblem> problems;  // what reading the text found, in line order

    // The window whose section name, title or ident is `name`, compared without regard to
    // case; null where none is.
    const PanelWindow* find(std::string_view name) const;
    // The window a user asks for: the one `name` finds, else, with no name, the file's first;
    // null where the file has none or none of that name.
    const PanelWindow* asked(const std::optional<std::string>& name) const;
    // The windows as a list for a message: "Window00 (Main Panel, ident 100), Window01".
    std::string listed() const;
    // The message for a name that find() does not know, listing the windows there are.
    std::string no_window_named(std::string_view name) const;
    // What reading found of the window and of the file outside every window section.
    std::vector<PanelProblem> problems_of(const PanelWindow& window) const;
};

// The file's text, `file_name` naming it in messages and `folder` where its backgrounds lie.
PanelFile parse_panel_file(std::string_view text, const std::string& file_name, const std::filesystem::path& folder);
// The file at `path`: its text as it is, and read. Both throw PanelError where it cannot be
// opened.
std::string read_panel_text(const std::filesystem::path& path);
PanelFile read_panel_file(const std::filesystem::path& path);
// Text read as the file at `path` is: named by its file name, its backgrounds in its folder.
PanelFile parse_panel_text(std::string_view text, const std::filesystem::path& path);
// A gauge line's value, "module!gauge, x, y[, w[, h]][, more]", read as a line of a file is
// (its line, key and number left empty). Throws PanelError with what is wrong.
PlacedGauge read_gauge_value(std::string_view value);

}  // namespace gaugehost
