// What the viewer opens: a request read and checked as far as it can be before any module
// loads, and its gauges opened and installed into a live session at the viewer's scale, with
// the viewer's controls applied. Errors and problems are worded as gaugehost words them.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grips.h"
#include "panel/panel.h"
#include "run/session.h"
#include "viewer.h"

namespace gaugeview {

// What is shown: the request, and for a panel the file as first read or as layout mode has
// edited it, the window shown and its look, so that a new scale or a reset does not depend
// on the file staying as it was.
struct Shown {
    ViewRequest request;
    std::optional<gaugehost::PanelFile> panel;
    std::size_t window = 0;                     // panel: the one shown, of panel->windows
    std::optional<gaugehost::WindowLook> look;  // of that window at scale 1, its background read

    // The panel's window shown; only for a panel.
    const gaugehost::PanelWindow& panel_window() const { return panel->windows[window]; }
};

// A gauge line of the window shown as opened: its box in the picture, and the gauge that
// draws it there, none where it is marked in its place. The gauge is the session's while it
// stays open.
struct PlacedLine {
    LineBox box;
    const panelhost::Gauge* gauge;
};

// The viewer's controls that every session it opens is given.
struct Controls {
    int scale;
    bool night;
    bool electrics_failed;
    // Set before install where the session does not carry on from another's aircraft.
    std::vector<panelhost::TokenGiven> tokens = {};
};

// A panel's window read, its file's bytes into `panel_text`, or a module's file read as a PE
// file; the error where either is refused: a panel.cfg that cannot be read, without windows,
// or without the window named. A module file that is not there is left for loading to name,
// as gaugehost does.
std::optional<std::string> read_request(const ViewRequest& request, Shown& shown, std::string& panel_text);

// The same panel with another of its windows shown, that window's background read.
Shown in_window(const Shown& shown, std::size_t window);

// The panel read anew from `text` in place of the one shown, showing the window of the
// section named (in any case), else its first. The look of the window shown is kept where
// it stays shown and `same_look`; any other is read. The error where the text holds no window.
std::optional<std::string> with_text(const Shown& shown, std::string_view text, std::string_view section,
                                     bool same_look, Shown& edited);

// The window too large to draw at the scale, named; none where it fits (and for a module).
std::optional<std::string> too_large(const Shown& shown, int scale);

struct Opened {
    std::unique_ptr<panelhost::Session> session;  // null where the error says why
    std::optional<std::string> error;
    // A panel's: every problem of its file that concerns the window, of its look and of its
    // opening, in line order, as gaugehost tells them.
    std::vector<std::string> problems;
    // How many of the session's closed gauges, the first, are lines that could not be
    // opened, marked in their place.
    std::size_t unopened = 0;
    // A panel's: each gauge line of the window, in the file's order, as placed.
    std::vector<PlacedLine> lines;
};

// The gauges of what is shown opened into a new session that closes misusing gauges,
// going on from `carried`'s aircraft and clock where given, installed and composed once. A
// panel's gauge that cannot be opened is marked in its place and named in the problems, and
// the rest is drawn; a module that cannot be opened, or module code that faults, fails the
// whole, and nothing of it is left loaded.
Opened open_session(const Shown& shown, const Controls& controls, const panelhost::Session* carried);

}  // namespace gaugeview
