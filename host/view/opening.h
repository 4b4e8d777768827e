// What the viewer opens: a request read and checked as far as it can be before any module
// loads, and its gauges opened and installed into a live session at the viewer's scale, with
// the viewer's controls applied. Errors are worded as gaugehost words them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "panel/panel.h"
#include "run/session.h"
#include "viewer.h"

namespace gaugeview {

// What is shown: the request, and for a panel its window as first read, so that a new
// scale or a reset does not depend on the file staying as it was.
struct Shown {
    ViewRequest request;
    std::optional<gaugehost::PanelFile> panel;
    std::optional<gaugehost::PanelWindow> window;
    std::optional<gaugehost::WindowLook> look;  // at scale 1, its background read
};

// The viewer's controls that every session it opens is given.
struct Controls {
    int scale;
    bool night;
    bool electrics_failed;
};

// A panel's window read, or a module's file read as a PE file; the error where either is
// refused. A module file that is not there is left for loading to name, as gaugehost does.
std::optional<std::string> read_request(const ViewRequest& request, Shown& shown);

// The window too large to draw at the scale, named; none where it fits (and for a module).
std::optional<std::string> too_large(const Shown& shown, int scale);

struct Opened {
    std::unique_ptr<panelhost::Session> session;  // null where the error says why
    std::optional<std::string> error;
};

// The gauges of what is shown opened into a new session that closes misusing gauges,
// going on from `carried`'s aircraft and clock where given, installed and composed once. A
// gauge that misuses the host from its install on is closed and marked; one that cannot be
// opened fails the whole, and nothing of it is left loaded.
Opened open_session(const Shown& shown, const Controls& controls, const panelhost::Session* carried);

}  // namespace gaugeview
