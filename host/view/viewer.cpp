#include "viewer.h"

#include <algorithm>
#include <cmath>

#include "draw/apng.h"
#include "draw/png.h"
#include "error.h"
#include "panel.h"
#include "pe/pe_file.h"
#include "run/session.h"
#include "side_panel.h"
#include "tooltip.h"

namespace gaugeview {

namespace {

using panelhost::Session;

// What is shown: the request, and for a panel its window as first read, so that a new
// scale or a reset does not depend on the file staying as it was.
struct Shown {
    ViewRequest request;
    std::optional<gaugehost::PanelWindow> window;
};

struct Recording {
    std::filesystem::path path;
    panelhost::AnimatedPng animation;
    std::optional<std::string> error;  // why frames stopped being added
};

// The window with every position and size in pixels at the scale.
gaugehost::PanelWindow scaled(gaugehost::PanelWindow window, int scale) {
    window.size = {window.size.x * scale, window.size.y * scale};
    for (gaugehost::PlacedGauge& gauge : window.gauges) {
        gauge.position = {gauge.position.x * scale, gauge.position.y * scale};
        if (gauge.width_px) *gauge.width_px *= scale;
        if (gauge.height_px) *gauge.height_px *= scale;
    }
    return window;
}

// A window too large to draw at the scale, named; none where it fits.
std::optional<std::string> too_large(const Shown& shown, int scale) {
    if (!shown.window) return std::nullopt;
    const std::int64_t width = std::int64_t{shown.window->size.x} * scale;
    const std::int64_t height = std::int64_t{shown.window->size.y} * scale;
    if (width * height <= panelhost::largest_picture_px) return std::nullopt;
    return "scale " + std::to_string(scale) + ": the window would be " + std::to_string(width) + " x " +
           std::to_string(height) + " pixels, more than the host draws";
}

// What can be read of the request before any module is loaded: a panel's window, or the
// module's file as a PE file. The error as gaugehost words it.
std::optional<std::string> read_request(const ViewRequest& request, Shown& shown) {
    shown = {.request = request};
    if (request.panel) {
        try {
            shown.window = gaugehost::read_panel_window(request.path, request.window);
        } catch (const gaugehost::PanelError& error) {
            return error.what();
        }
        return std::nullopt;
    }
    // A file that is not there is left for loading to name, as gaugehost does.
    std::error_code error;
    if (!std::filesystem::is_regular_file(request.path, error)) return std::nullopt;
    try {
        panelhost::PeFile::read(request.path);
    } catch (const panelhost::HostError& refused) {
        return panelhost::not_a_gauge_module(request.path.string(), refused.what());
    }
    return std::nullopt;
}

// The gauges of what is shown opened and installed into a new session at the scale, going
// on from `carried`'s aircraft where given. A gauge that misuses the host from its install
// on is closed and marked; one that cannot be opened fails the whole.
struct Opened {
    std::unique_ptr<Session> session;
    std::optional<std::string> error;
};

struct Controls {
    int scale;
    bool night;
    bool electrics_failed;
};

Opened open_session(const Shown& shown, const Controls& controls, const Session* carried) {
    Opened opened;
    const ViewRequest& request = shown.request;
    try {
        if (shown.window) {
            const gaugehost::PanelWindow window = scaled(*shown.window, controls.scale);
            opened.session = std::make_unique<Session>(gaugehost::panel_look(window));
            const std::filesystem::path folder = request.gauges_folder.value_or(request.path.parent_path());
            gaugehost::open_panel(*opened.session, window, folder.empty() ? "." : folder,
                                  request.path.filename().string(), controls.scale);
        } else {
            opened.session = std::make_unique<Session>();
            opened.session->open({.module = request.path, .gauge = request.gauge, .scale = double(controls.scale)});
        }
    } catch (const gaugehost::PanelError& error) {
        opened.error = error.what();
    } catch (const panelhost::HostError& error) {
        opened.error = error.what();
    }
    if (opened.error) {
        opened.session->unload();
        opened.session.reset();
        return opened;
    }
    Session& session = *opened.session;
    session.set_on_misuse(panelhost::OnMisuse::close_gauge);
    if (carried) session.carry_on_from(*carried);
    if (controls.electrics_failed) session.fail(FailureSystem::panel_electrics);
    session.set_night(controls.night);
    session.install();
    session.compose();
    return opened;
}

}  // namespace

struct Viewer::State {
    std::optional<Shown> shown;
    Controls controls{.scale = smallest_scale, .night = false, .electrics_failed = false};
    bool paused = false;
    std::unique_ptr<Session> session = std::make_unique<Session>();
    std::optional<Session::HeldDrag> held;
    std::size_t closed_seen = 0;  // how many gauges the held drag has seen closed
    std::optional<Recording> recording;

    // Shows `next` in place of what is shown, going on from the aircraft as it stands where
    // `carry`. What is shown is stopped first (a module's gauge opens once in a process);
    // where `next` cannot be opened, what was shown is opened again, aircraft kept.
    std::optional<std::string> show(const Shown& next, bool carry) {
        std::unique_ptr<Session> earlier = std::move(session);
        earlier->kill();
        earlier->unload();
        held.reset();
        Opened opened = open_session(next, controls, carry ? earlier.get() : nullptr);
        if (opened.session) {
            session = std::move(opened.session);
            shown = next;
            closed_seen = 0;
            return std::nullopt;
        }
        if (shown) {
            Opened again = open_session(*shown, controls, earlier.get());
            if (again.session) {
                session = std::move(again.session);
                closed_seen = 0;
                return opened.error;
            }
        }
        // Nothing could be opened again (after a module fault no module code runs).
        session = std::move(earlier);
        shown.reset();
        return opened.error;
    }

    void frame() {
        const panelhost::Pixels& picture = session->frame();
        session->forget_journal();
        if (recording && !recording->error) {
            try {
                recording->animation.add_frame(
                    picture, {.numerator = 1, .denominator = static_cast<std::uint16_t>(session->rate())});
            } catch (const panelhost::HostError& error) {
                recording->error = error.what();
            }
        }
        after_gauge_calls();
    }

    // A gauge closed meanwhile takes the held drag's place with it.
    void after_gauge_calls() {
        if (session->closed().size() == closed_seen) return;
        closed_seen = session->closed().size();
        held.reset();
    }

    // The picture drawn anew at once, for a control that changes it while the clock stands.
    void redraw() {
        if (!shown) return;
        session->compose();
        after_gauge_calls();
    }
};

Viewer::Viewer() : state_(std::make_unique<State>()) {}

Viewer::~Viewer() {
    state_->session->kill();
    state_->session->unload();
}

std::optional<std::string> Viewer::open(const ViewRequest& request) {
    if (state_->recording) return "stop the recording first: its frames are all of one window";
    Shown next;
    if (std::optional<std::string> error = read_request(request, next)) return error;
    if (std::optional<std::string> error = too_large(next, state_->controls.scale)) return error;
    return state_->show(next, false);
}

bool Viewer::showing() const { return state_->shown.has_value(); }

std::string Viewer::title() const {
    if (!state_->shown) return "gaugeview";
    const ViewRequest& request = state_->shown->request;
    const std::string file = request.path.filename().string();
    return request.panel ? file + ", " + request.window : file;
}

void Viewer::tick() {
    if (!state_->paused) step();
}

void Viewer::step() {
    if (state_->shown) state_->frame();
}

void Viewer::set_paused(bool paused) { state_->paused = paused; }
bool Viewer::paused() const { return state_->paused; }
int Viewer::rate_per_second() const { return state_->session->rate(); }

const panelhost::Pixels& Viewer::picture() const { return state_->session->picture(); }

PointerLook Viewer::pointer_at(PIXPOINT point) const {
    const panelhost::Hover hover = state_->session->hover(point).hover;
    return {.cursor = hover.cursor, .tooltip = tooltip_text(hover)};
}

void Viewer::press(PIXPOINT point) {
    State& state = *state_;
    state.held.reset();
    state.session->click(point);
    state.after_gauge_calls();
    Session::MouseOutcome dragged;
    const Session::HeldDrag held = state.session->begin_drag(point, dragged);
    if (dragged.action.kind != panelhost::MouseAction::Kind::nothing) state.held = held;
    state.after_gauge_calls();
}

void Viewer::move(PIXPOINT point) {
    State& state = *state_;
    if (!state.held) return;
    state.session->drag_on(*state.held, point);
    state.after_gauge_calls();
}

void Viewer::release(PIXPOINT) { state_->held.reset(); }
bool Viewer::dragging() const { return state_->held.has_value(); }

std::optional<std::string> Viewer::set_scale(int scale) {
    State& state = *state_;
    if (scale < smallest_scale || scale > largest_scale) {
        return "scale " + std::to_string(scale) + ": expected " + std::to_string(smallest_scale) + " to " +
               std::to_string(largest_scale);
    }
    if (!state.shown) {
        state.controls.scale = scale;
        return std::nullopt;
    }
    if (state.recording) return "stop the recording first: its frames are all of one size";
    if (std::optional<std::string> error = too_large(*state.shown, scale)) return error;
    const int earlier = state.controls.scale;
    state.controls.scale = scale;
    const Shown same = *state.shown;
    const std::optional<std::string> error = state.show(same, true);
    if (!error) return std::nullopt;
    state.controls.scale = earlier;
    return "scale " + std::to_string(scale) + ": " + *error;
}

int Viewer::scale() const { return state_->controls.scale; }

void Viewer::set_night(bool night) {
    state_->controls.night = night;
    state_->session->set_night(night);
    state_->redraw();
}

bool Viewer::night() const { return state_->controls.night; }

void Viewer::set_electrics_failed(bool failed) {
    state_->controls.electrics_failed = failed;
    failed ? state_->session->fail(FailureSystem::panel_electrics) : state_->session->repair(FailureSystem::panel_electrics);
    state_->redraw();
}

bool Viewer::electrics_failed() const { return state_->controls.electrics_failed; }

void Viewer::set_airspeed(double knots) {
    if (std::isnan(knots)) return;
    state_->session->aircraft().fly_airspeed({{.seconds = 0.0, .knots = std::max(knots, 0.0)}});
}

void Viewer::change_airspeed(double knots) { set_airspeed(airspeed() + knots); }

double Viewer::airspeed() const {
    const panelhost::Aircraft& aircraft = state_->session->aircraft();
    const panelhost::AircraftState& flown = aircraft.state();
    if (!flown.airspeed.empty()) {
        return panelhost::airspeed_at(flown.airspeed, flown.seconds - flown.airspeed_from_seconds);
    }
    return state_->session->host().tokens().value(61).number;
}

std::optional<std::string> Viewer::reset_aircraft() {
    State& state = *state_;
    if (!state.shown) return std::nullopt;
    const Shown same = *state.shown;
    return state.show(same, false);
}

std::optional<std::string> Viewer::save_picture(const std::filesystem::path& png) const {
    try {
        panelhost::write_png(png.string(), picture());
    } catch (const panelhost::HostError& error) {
        return error.what();
    }
    return std::nullopt;
}

void Viewer::start_recording(const std::filesystem::path& png) { state_->recording.emplace(Recording{.path = png}); }

std::optional<std::string> Viewer::stop_recording() {
    if (!state_->recording) return std::nullopt;
    const Recording recording = std::move(*state_->recording);
    state_->recording.reset();
    if (recording.error) return recording.error;
    try {
        recording.animation.write(recording.path.string());
    } catch (const panelhost::HostError& error) {
        return error.what();
    }
    return std::nullopt;
}

bool Viewer::recording() const { return state_->recording.has_value(); }

SidePanel Viewer::side_panel() const { return side_panel_of(*state_->session); }

std::vector<std::string> Viewer::closed_gauges() const {
    std::vector<std::string> errors;
    for (const Session::ClosedGauge& closed : state_->session->closed()) errors.push_back(closed.error);
    return errors;
}

}  // namespace gaugeview
