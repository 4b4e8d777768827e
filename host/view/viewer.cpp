/*
 * Carries out what the window asks for on the State that the Viewer owns: its session runs the
 * gauges, its controls hold scale, night, failure and tokens, and its action log notes what was
 * done. Opening a file, changing window or scale and resetting the aircraft all go through
 * State::show with a Shown and a set of Controls. The clock comes in through tick, and the mouse
 * through press, move and release in that order. Calls that can fail return the error's text, and
 * nothing on success. While a recording runs, another file, window or scale is refused.
 */
#include "viewer.h"
#include "base/utf8_path.h"

#include <algorithm>
#include <cmath>

#include "draw/apng.h"
#include "draw/png.h"
#include "base/error.h"
#include "base/text_format.h"
#include "side_panel.h"
#include "tooltip.h"
#include "viewer_state.h"

namespace gaugeview {

using panelhost::Session;

Viewer::Viewer() : state_(std::make_unique<State>()) {}

// The session is killed first and unloaded after, so that the modules are still there while it is
// being killed. Both happen before state_ itself is destroyed.
Viewer::~Viewer() {
    state_->session->kill();
    state_->session->unload();
}

std::optional<std::string> Viewer::open(const ViewRequest& request) {
    State& state = *state_;
    if (state.recording) return recording_holds_the_window;
    Shown next;
    std::string panel_text;
    // The file is read and its size checked before the drag is cancelled, so a request refused
    // here leaves the window as it was.
    if (std::optional<std::string> error = read_request(request, next, panel_text)) return error;
    if (std::optional<std::string> error = too_large(next, state.controls.scale)) return error;
    state.cancel_drag();
    // The start state is the command line's, for the first file opened: one opened after
    // that starts without it.
    Controls next_controls = state.controls;
    // The tokens are cleared in the copy only; scale, night and failure go on to the next file.
    if (state.opened_once) next_controls.tokens.clear();
    if (std::optional<std::string> error = state.show(next, next_controls, false)) return error;
    if (state.opened_once) state.drop_start();
    // Set only after show() has succeeded: where the first file fails to open, the start state is
    // still there for the next try.
    state.opened_once = true;
    state.started();
    // Members not named here return to their defaults, which drops the old file's selection, drag
    // and edit history. Layout mode stays on only from panel to panel, as a lone module has no
    // panel.cfg to edit.
    state.layout = {
        .on = state.layout.on && request.panel, .snap_grid = state.layout.snap_grid, .lister = state.layout.lister};
    if (request.panel) state.layout.history.emplace(request.path, std::move(panel_text));
    return std::nullopt;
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
        // The index counts from 0 and the message from 1: index 3 in a panel of 3 windows gives
        // "has 3 windows: no window 4".
        return state.shown->panel->file_name + " has " + std::to_string(count) + (count == 1 ? " window" : " windows") +
               ": no window " + std::to_string(window + 1);
    }
    // Comes before the recording test, so asking for the window already shown is no error during a
    // recording.
    if (window == state.shown->window) return std::nullopt;
    if (state.recording) return recording_holds_the_window;
    state.cancel_drag();
    // The selection is an index into the lines of the window shown, so it would point at an
    // unrelated gauge in another window.
    state.layout.selected.reset();
    const Shown next = in_window(*state.shown, window);
    if (std::optional<std::string> error = too_large(next, state.controls.scale)) return error;
    // True here and in set_scale, where the flight goes on; open and reset_aircraft pass false and
    // then call started() for a new beginning.
    return state.show(next, state.controls, true);
}

void Viewer::tick() {
    if (!state_->paused) step();
}

// Does not look at the pause, so a paused clock can be moved on by single frames.
void Viewer::step() {
    if (state_->shown) state_->frame();
}

void Viewer::set_paused(bool paused) { state_->paused = paused; }
bool Viewer::paused() const { return state_->paused; }
int Viewer::rate_per_second() const { return state_->session->rate(); }
std::uint32_t Viewer::frames() const { return state_->session->frames(); }

const panelhost::Pixels& Viewer::picture() const { return state_->session->picture(); }

std::uint64_t Viewer::picture_composition() const { return state_->session->composition(); }

panelhost::PaintedSince Viewer::picture_painted() const { return state_->session->painted(); }

PointerLook Viewer::pointer_at(PIXPOINT point) const {
    const State& state = *state_;
    if (state.layout.on) {
        // A drag under way comes first, so the pointer keeps its look even when it runs ahead of
        // the handle. The selected gauge's handles come next, before any gauge that lies under
        // them.
        if (state.layout.drag) return {.layout_grip = state.layout.drag->start.grip};
        if (state.layout.selected) {
            const LineBox& box = state.lines[*state.layout.selected].box;
            if (const auto grip = handle_at(box.position_px, box.size_px, point)) return {.layout_grip = grip};
        }
        if (state.line_at(point)) return {.layout_grip = Grip{0, 0}};
        return {};
    }
    const panelhost::Hover hover = state.session->hover(point).hover;
    return {.cursor = hover.cursor, .tooltip = tooltip_text(hover, state.function_events)};
}

void Viewer::press(PIXPOINT point) {
    State& state = *state_;
    if (state.layout.on) return state.layout_press(point);
    state.held.reset();
    // Taken before the gauges are called, so the log places the press where it began, whatever the
    // calls change.
    const ActionLog::Where where = state.where();
    // The count before the call lets learn() tell this call's key events from earlier ones. It is
    // read again before the drag, or the click's events would be put down to the drag too.
    std::uint64_t met = state.session->key_events_met();
    state.learn(state.session->click(point), mouse_flag::left_single, met);
    state.after_gauge_calls();
    met = state.session->key_events_met();
    const Session::MouseOutcome dragged = state.session->drag(point);
    state.learn(dragged, mouse_flag::left_drag, met);
    // One press sends a click and then a drag. Only where the area answers the drag is it held;
    // elsewhere held stays empty and move() does nothing.
    if (dragged.action.kind != panelhost::MouseAction::Kind::nothing) state.held = Session::HeldDrag(dragged);
    state.after_gauge_calls();
    if (state.shown) state.actions.press(where, point, state.held.has_value());
}

std::optional<std::string> Viewer::move(PIXPOINT point, bool keep_aspect) {
    State& state = *state_;
    if (state.layout.on) return state.layout_move(point, keep_aspect);
    if (!state.held) return std::nullopt;
    state.session->drag_on(*state.held, point);
    state.actions.held_at(state.session->frames(), point);
    state.after_gauge_calls();
    return std::nullopt;
}

void Viewer::release() {
    // Both kinds of drag are ended whatever the mode, so none is left over if layout mode was
    // switched while the button was down.
    state_->held.reset();
    state_->actions.release();
    state_->layout_release();
}

bool Viewer::dragging() const { return state_->held.has_value() || state_->layout.drag.has_value(); }

std::optional<std::string> Viewer::set_scale(int scale) {
    State& state = *state_;
    if (scale < smallest_scale || scale > largest_scale) {
        return "scale " + std::to_string(scale) + ": expected " + std::to_string(smallest_scale) + " to " +
               std::to_string(largest_scale);
    }
    // With nothing shown there is no picture to fit or rebuild; the scale is kept for the next
    // open().
    if (!state.shown) {
        state.controls.scale = scale;
        return std::nullopt;
    }
    if (state.recording) return recording_holds_the_window;
    if (std::optional<std::string> error = too_large(*state.shown, scale)) return error;
    state.cancel_drag();
    // The new scale goes into a copy, so state.controls is not changed before show() has had its
    // say.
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
    // Stays true once night has been on, even after it is turned off: a scenario has no action for
    // night, so a saved one can only mention it.
    state_->night_was_on = state_->night_was_on || night;
    state_->session->set_night(night);
    state_->redraw();
}

bool Viewer::night() const { return state_->controls.night; }

void Viewer::set_electrics_failed(bool failed) {
    // Compared before the control is overwritten below. Failing what has already failed adds no
    // step to the log.
    if (state_->shown && failed != state_->controls.electrics_failed) {
        state_->actions.act(state_->where(), panelhost::ScenarioFailure{.failed = failed});
    }
    state_->controls.electrics_failed = failed;
    Session& session = *state_->session;
    failed ? session.fail(FailureSystem::panel_electrics) : session.repair(FailureSystem::panel_electrics);
    state_->redraw();
}

bool Viewer::electrics_failed() const { return state_->controls.electrics_failed; }

void Viewer::set_airspeed(double knots) {
    // std::max(NaN, 0.0) gives NaN, so the clamp below would let it through.
    if (std::isnan(knots)) return;
    const panelhost::ScenarioAirspeed held{.profile = {{.seconds = 0.0, .knots = std::max(knots, 0.0)}}};
    state_->session->aircraft().fly_airspeed(held.profile);
    if (state_->shown) state_->actions.act(state_->where(), held);
}

// Goes through the clamp of set_airspeed: 10 knots less at 5 knots gives 0, not -5.
void Viewer::change_airspeed(double knots) { set_airspeed(airspeed() + knots); }

double Viewer::airspeed() const {
    // The speed the aircraft is flying goes before the token, which is read only where no airspeed
    // is flown.
    if (const std::optional<double> flown = panelhost::flown_airspeed(state_->session->aircraft().state())) {
        return *flown;
    }
    return state_->session->host().tokens().value(airspeed_token).number;
}

bool Viewer::airspeed_read() const { return tokens_shown(*state_->session).contains(airspeed_token); }

std::optional<std::string> Viewer::reset_aircraft() {
    State& state = *state_;
    if (!state.shown) return std::nullopt;
    state.cancel_drag();
    const Shown same = *state.shown;
    std::optional<std::string> error = state.show(same, state.controls, false);
    if (!error) state.started();
    return error;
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
    // The recording exists even where its file cannot be made: animation stays empty and the error
    // waits for stop_recording() to return it.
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
            // An error met while recording is told in preference to the size limit. If finish()
            // itself throws, its error replaces either.
            if (recording.error) {
                said = holds + "this: " + *recording.error;
            } else if (recording.animation->cut()) {
                said = holds + "its limit of " + panelhost::byte_size(recording.animation->limit_bytes());
            }
        } catch (const panelhost::HostError& error) {
            said = error.what();
        }
    }
    // Ends the life of what the reference above names; said is a copy of its own and stays valid.
    state_->recording.reset();
    return said;
}

bool Viewer::recording() const { return state_->recording.has_value(); }

SidePanel Viewer::side_panel() const {
    SidePanel panel = side_panel_of(*state_->session, state_->all_tokens);
    panel.key_events = with_scenario_lines(*state_->session, std::move(panel.key_events), state_->scenario_lines);
    if (state_->shown && state_->shown->panel) {
        panel.window = window_lines(state_->shown->panel_window(), *state_->shown->look);
        panel.problems = state_->problems;
    }
    return panel;
}

void Viewer::set_all_tokens(bool all) { state_->all_tokens = all; }
bool Viewer::all_tokens() const { return state_->all_tokens; }

std::vector<std::string> Viewer::closed_gauges() const {
    const std::vector<Session::ClosedGauge>& closed = state_->session->closed();
    std::vector<std::string> errors;
    // The first `unopened` entries are left out: with 2 of them among 5 closed, the entries 2 to 4
    // are returned.
    for (std::size_t i = state_->unopened; i < closed.size(); ++i) errors.push_back(closed[i].error);
    return errors;
}

}  // namespace gaugeview
