/*
 * Replaces what the viewer shows, runs it frame by frame and keeps the state tied to a session in
 * step with it. show() stops the running session, opens the next and hands the result to take();
 * place() goes the same way with edited panel text, while move_in_place() shifts one open gauge
 * without reopening anything. frame() plays the due scenario steps, draws and feeds a recording. A
 * held drag belongs to the session's gauges, so it is dropped when the session is replaced or a
 * gauge closes.
 */
#include "viewer_state.h"

#include "base/error.h"

namespace gaugeview {

using panelhost::Session;

namespace {

constexpr const char* nothing_shown = "no panel window is shown: open one (Ctrl+O)";

}  // namespace

std::optional<std::string> Viewer::State::show(const Shown& next, const Controls& next_controls, bool carry) {
    // `session` is empty from here until take(), so nothing in between may use it. The old one
    // lives on in `earlier`, as the aircraft's state is read from it.
    std::unique_ptr<Session> earlier = std::move(session);
    earlier->kill();
    earlier->unload();
    held.reset();
    actions.release();
    scenario.let_go();  // its drags held gauges of the session gone
    Opened opened = open_session(next, next_controls, carry ? earlier.get() : nullptr);
    if (opened.session) {
        take(std::move(opened));
        // `shown` and `controls` change only after a successful opening; the fallback below needs
        // their old values.
        shown = next;
        controls = next_controls;
        return std::nullopt;
    }
    if (shown) {
        Opened again = open_session(*shown, controls, earlier.get());
        if (again.session) {
            take(std::move(again));
            // The reason `next` failed is returned even though the earlier view is back, so an
            // error does not mean that nothing is shown.
            return opened.error;
        }
    }
    // Nothing could be opened again (after a module fault no module code runs): nothing to
    // lay out, but the edits are kept, to be saved.
    take({.session = std::make_unique<Session>()});
    shown.reset();
    layout.on = false;
    layout.drag.reset();
    layout.selected.reset();
    return opened.error;
}

void Viewer::State::take(Opened opened) {
    session = std::move(opened.session);
    problems = std::move(opened.problems);
    unopened = opened.unopened;
    lines = std::move(opened.lines);
    // Counted from the new session, so gauges that closed while it was opening are not taken for
    // new closures.
    closed_seen = session->closed().size();
    function_events.clear();  // the areas of another session's modules
}

void Viewer::State::learn(const Session::MouseOutcome& outcome, std::uint32_t mouse_flag, std::uint64_t met_before) {
    if (outcome.action.kind != panelhost::MouseAction::Kind::mouse_function || !outcome.action.area) return;
    const std::vector<Session::TimedKeyEvent>& kept = session->key_events();
    // The latest are kept: those the function sent are at the end, as many as are kept.
    const std::uint64_t sent = std::min<std::uint64_t>(session->key_events_met() - met_before, kept.size());
    for (std::size_t i = kept.size() - sent; i < kept.size(); ++i) {
        function_events.add(outcome.action.area->entry, mouse_flag, kept[i].event.event);
    }
}

void Viewer::State::frame() {
    play_scenario();
    const panelhost::Pixels& picture = session->frame();
    // After one failed frame no more are added, and the first error is kept.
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

// Compares only the number of closed gauges, so it costs little when nothing has closed.
void Viewer::State::after_gauge_calls() {
    if (session->closed().size() == closed_seen) return;
    closed_seen = session->closed().size();
    held.reset();
}

// Unlike frame(), plays no scenario steps and adds nothing to a recording.
void Viewer::State::redraw() {
    if (!shown) return;
    session->compose();
    after_gauge_calls();
}

std::optional<std::string> Viewer::State::place(const gaugehost::PanelText& text, const std::string& section,
                                                bool same_look) {
    if (!shown || !shown->panel) return nothing_shown;
    Shown edited;
    // The edit is built in `edited`, so text that is refused leaves the running session untouched.
    if (std::optional<std::string> error = with_text(*shown, text.text(), section, same_look, edited)) return error;
    if (std::optional<std::string> error = show(edited, controls, true)) return error;
    // The selection is an index: with 3 lines left, 2 stays and 3 is dropped.
    if (layout.selected && *layout.selected >= lines.size()) layout.selected.reset();
    return std::nullopt;
}

std::optional<std::string> Viewer::State::place(const gaugehost::PanelText& text) {
    if (!shown || !shown->panel) return nothing_shown;
    // A copy, since section() returns a reference into `shown`, which show() overwrites.
    const std::string shown_section = section();  // the text placed replaces what is shown
    return place(text, shown_section);
}

// `line` must be a valid index. The stored box changes only once the session has moved the gauge,
// so a refusal leaves both as they were.
bool Viewer::State::move_in_place(std::size_t line, PIXPOINT position_px) {
    const panelhost::Gauge* gauge = lines[line].gauge;
    if (!gauge || !session->move(*gauge, position_px)) return false;
    lines[line].box.position_px = position_px;
    redraw();
    return true;
}

gaugehost::WindowSizing Viewer::State::sizing() const { return shown->look->at_scale(controls.scale).sizing; }

}  // namespace gaugeview
