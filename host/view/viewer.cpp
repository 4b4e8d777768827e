#include "viewer.h"
#include "base/utf8_path.h"

#include <algorithm>
#include <cmath>

#include "draw/apng.h"
#include "draw/png.h"
#include "base/error.h"
#include "base/text_format.h"
#include "opening.h"
#include "side_panel.h"
#include "tooltip.h"

namespace gaugeview {

namespace {

using panelhost::Session;

// Why a recording keeps what is shown: every frame of an animation has the first's size.
constexpr const char* recording_holds_the_window = "stop the recording first: its frames are all of one size";

struct Recording {
    std::filesystem::path path;
    std::optional<panelhost::AnimatedPng> animation;  // none where the file could not be begun
    std::optional<std::string> error;                 // why, or why frames stopped being added
};

}  // namespace

struct Viewer::State {
    std::optional<Shown> shown;
    Controls controls{.scale = smallest_scale, .night = false, .electrics_failed = false};
    bool paused = false;
    std::unique_ptr<Session> session = std::make_unique<Session>();
    std::vector<std::string> problems;  // what opening what is shown found
    std::size_t unopened = 0;           // the first of the session's closed gauges that never opened
    std::optional<Session::HeldDrag> held;
    std::size_t closed_seen = 0;  // the gauges closed when the held drag last looked
    std::optional<Recording> recording;

    // Shows `next` with the controls `next_controls` in place of what is shown, going on
    // from the aircraft as it stands where `carry`. What is shown is stopped first (a
    // module's gauge opens once in a process); where `next` cannot be opened, what was
    // shown is opened again as it was, aircraft kept.
    std::optional<std::string> show(const Shown& next, const Controls& next_controls, bool carry) {
        std::unique_ptr<Session> earlier = std::move(session);
        earlier->kill();
        earlier->unload();
        held.reset();
        Opened opened = open_session(next, next_controls, carry ? earlier.get() : nullptr);
        if (opened.session) {
            take(std::move(opened));
            shown = next;
            controls = next_controls;
            return std::nullopt;
        }
        if (shown) {
            Opened again = open_session(*shown, controls, earlier.get());
            if (again.session) {
                take(std::move(again));
                return opened.error;
            }
        }
        // Nothing could be opened again (after a module fault no module code runs).
        take({.session = std::make_unique<Session>()});
        shown.reset();
        return opened.error;
    }

    void take(Opened opened) {
        session = std::move(opened.session);
        problems = std::move(opened.problems);
        unopened = opened.unopened;
        closed_seen = session->closed().size();
    }

    void frame() {
        const panelhost::Pixels& picture = session->frame();
        if (recording && !recording->error) {
            try {
                recording->animation->add_frame(
                    picture, {.numerator = 1, .denominator = static_cast<std::uint16_t>(session->rate())});
            } catch (const panelhost::HostError& error) {
                recording->error = error.what();
            }
        }
        after_gauge_calls();
    }

    // After every call into the gauges: a held drag let go if a gauge closed meanwhile, which
    // may have been the drag's.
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
    if (state_->recording) return recording_holds_the_window;
    Shown next;
    if (std::optional<std::string> error = read_request(request, next)) return error;
    if (std::optional<std::string> error = too_large(next, state_->controls.scale)) return error;
    return state_->show(next, state_->controls, false);
}

bool Viewer::showing() const { return state_->shown.has_value(); }

std::string Viewer::title() const {
    if (!state_->shown) return "gaugeview";
    const Shown& shown = *state_->shown;
    const std::string file = panelhost::utf8_text(shown.request.path.filename());
    if (!shown.panel) return file;
    const gaugehost::PanelWindow& window = shown.panel_window();
    return file + ", " + window.section + (window.title ? " (" + *window.title + ")" : "");
}

std::vector<std::string> Viewer::windows() const {
    std::vector<std::string> names;
    if (!state_->shown || !state_->shown->panel) return names;
    for (const gaugehost::PanelWindow& window : state_->shown->panel->windows) {
        names.push_back(window.title.value_or(window.section));
    }
    return names;
}

std::optional<std::size_t> Viewer::window_shown() const {
    if (!state_->shown || !state_->shown->panel) return std::nullopt;
    return state_->shown->window;
}

std::optional<std::string> Viewer::show_window(std::size_t window) {
    State& state = *state_;
    if (!state.shown || !state.shown->panel) return "no panel is shown, so no window of one";
    const std::size_t count = state.shown->panel->windows.size();
    if (window >= count) {
        return state.shown->panel->file_name + " has " + std::to_string(count) + (count == 1 ? " window" : " windows") +
               ": no window " + std::to_string(window + 1);
    }
    if (window == state.shown->window) return std::nullopt;
    if (state.recording) return recording_holds_the_window;
    const Shown next = in_window(*state.shown, window);
    if (std::optional<std::string> error = too_large(next, state.controls.scale)) return error;
    return state.show(next, state.controls, true);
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
std::uint32_t Viewer::frames() const { return state_->session->frames(); }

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
    const Session::MouseOutcome dragged = state.session->drag(point);
    if (dragged.action.kind != panelhost::MouseAction::Kind::nothing) state.held = Session::HeldDrag(dragged);
    state.after_gauge_calls();
}

void Viewer::move(PIXPOINT point) {
    State& state = *state_;
    if (!state.held) return;
    state.session->drag_on(*state.held, point);
    state.after_gauge_calls();
}

void Viewer::release() { state_->held.reset(); }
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
    if (state.recording) return recording_holds_the_window;
    if (std::optional<std::string> error = too_large(*state.shown, scale)) return error;
    Controls at_scale = state.controls;
    at_scale.scale = scale;
    const Shown same = *state.shown;
    const std::optional<std::string> error = state.show(same, at_scale, true);
    if (!error) return std::nullopt;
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
    Session& session = *state_->session;
    failed ? session.fail(FailureSystem::panel_electrics) : session.repair(FailureSystem::panel_electrics);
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
    return state.show(same, state.controls, false);
}

std::optional<std::string> Viewer::save_picture(const std::filesystem::path& png) const {
    try {
        panelhost::write_png(panelhost::utf8_text(png), picture());
    } catch (const panelhost::HostError& error) {
        return error.what();
    }
    return std::nullopt;
}

void Viewer::start_recording(const std::filesystem::path& png, std::uint64_t limit_bytes) {
    Recording& recording = state_->recording.emplace();
    recording.path = png;
    try {
        recording.animation.emplace(png, limit_bytes);
    } catch (const panelhost::HostError& error) {
        recording.error = error.what();
    }
}

std::optional<std::string> Viewer::stop_recording() {
    if (!state_->recording) return std::nullopt;
    Recording& recording = *state_->recording;
    std::optional<std::string> said = recording.error;
    if (recording.animation) {
        try {
            recording.animation->finish();
            // Written, but cut short: the frames after the picture changed size, or past the
            // file's limit, are not in it.
            const std::string holds =
                panelhost::utf8_text(recording.path) + ": holds the " + std::to_string(recording.animation->frames()) + " frames before ";
            if (recording.error) {
                said = holds + "this: " + *recording.error;
            } else if (recording.animation->cut()) {
                said = holds + "its limit of " + panelhost::byte_size(recording.animation->limit_bytes());
            }
        } catch (const panelhost::HostError& error) {
            said = error.what();
        }
    }
    state_->recording.reset();
    return said;
}

bool Viewer::recording() const { return state_->recording.has_value(); }

SidePanel Viewer::side_panel() const {
    SidePanel panel = side_panel_of(*state_->session);
    if (state_->shown && state_->shown->panel) {
        panel.window = window_lines(state_->shown->panel_window(), *state_->shown->look);
        panel.problems = state_->problems;
    }
    return panel;
}

std::vector<std::string> Viewer::closed_gauges() const {
    const std::vector<Session::ClosedGauge>& closed = state_->session->closed();
    std::vector<std::string> errors;
    for (std::size_t i = state_->unopened; i < closed.size(); ++i) errors.push_back(closed[i].error);
    return errors;
}

}  // namespace gaugeview
