// What the viewer holds between calls, shared by its files: what is shown and the session
// that runs it, the controls, a held drag, a recording, and layout mode's panel text, its
// history and what the pointer holds of it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "action_log.h"
#include "draw/apng.h"
#include "gauge_choices.h"
#include "opening.h"
#include "panel_history.h"
#include "reshaping.h"
#include "run/scenario_clock.h"
#include "run/session.h"
#include "tooltip.h"
#include "viewer.h"

namespace gaugeview {

// Why a recording keeps what is shown: every frame of an animation has the first's size.
inline constexpr const char* recording_holds_the_window = "stop the recording first: its frames are all of one size";

struct Recording {
    std::filesystem::path path;
    std::optional<panelhost::AnimatedPng> animation;  // none where the file could not be begun
    std::optional<std::string> error;                 // why, or why frames stopped being added
};

// A drag of layout mode: what it took hold of, and where it has taken the line so far.
struct LayoutDrag {
    DragStart start;
    PIXPOINT pressed_at;  // in the picture
    // Where the drag has taken the line, and the text that gives it, once the drag has
    // changed it; shown, not yet a change.
    struct Moved {
        Reshaped reshaped;
        gaugehost::PanelText text;
    };
    std::optional<Moved> now;
    bool moved_in_place = false;  // shown by moving the gauge, not by placing the text
};

struct LayoutState {
    bool on = false;
    int snap_grid = 0;                    // 0: no snapping
    std::optional<std::size_t> selected;  // of the window's gauge lines
    std::optional<LayoutDrag> drag;
    std::optional<PanelHistory> history;  // of the panel shown
    std::optional<std::vector<GaugeChoice>> choices;  // listed when first asked for
    std::optional<std::filesystem::path> lister;      // none: the program running
    bool told_changed_on_disk = false;
};

struct Viewer::State {
    std::optional<Shown> shown;
    Controls controls{.scale = smallest_scale, .night = false, .electrics_failed = false};
    bool paused = false;
    std::unique_ptr<panelhost::Session> session = std::make_unique<panelhost::Session>();
    std::vector<std::string> problems;  // what opening what is shown found
    std::size_t unopened = 0;           // the first of the session's closed gauges that never opened
    std::vector<PlacedLine> lines;      // a panel window's gauge lines as placed
    std::optional<panelhost::Session::HeldDrag> held;
    std::size_t closed_seen = 0;  // the gauges closed when the held drag last looked
    std::optional<Recording> recording;
    LayoutState layout;
    FunctionEvents function_events;  // of the session's gauges
    bool all_tokens = false;         // the side panel's choice

    // The mouse action as the session carried it out, the key events met before it
    // `met_before`: what a mouse function sent is kept for its tooltip.
    void learn(const panelhost::Session::MouseOutcome& outcome, std::uint32_t mouse_flag, std::uint64_t met_before);

    StartState start;
    panelhost::ScenarioClock scenario{{}};  // the start's scenario, played on the clock
    ActionLog actions;                      // what was done since the start
    // The scenario's steps other than clicks and drags as they acted, for the side panel's
    // key events: the frame each acted before and what it did.
    std::vector<std::pair<std::uint32_t, std::string>> scenario_lines;
    bool night_was_on = false;  // since the start: the saved actions say so

    // After what is shown was opened with the aircraft as at the start: the start's airspeed
    // flown, the scenario from its beginning, and what was done begun afresh.
    void started();
    // The start state given up, for a file opened after the first.
    void drop_start();
    bool opened_once = false;
    // The scenario's steps due before the next frame, each kept as done.
    void play_scenario();
    // Where an action is done now.
    ActionLog::Where where() const;

    // Shows `next` with the controls `next_controls` in place of what is shown, going on
    // from the aircraft as it stands where `carry`. What is shown is stopped first (a
    // module's gauge opens once in a process); where `next` cannot be opened, what was
    // shown is opened again as it was, aircraft kept.
    std::optional<std::string> show(const Shown& next, const Controls& next_controls, bool carry);
    void take(Opened opened);
    void frame();
    // After every call into the gauges: a held drag let go if a gauge closed meanwhile, which
    // may have been the drag's.
    void after_gauge_calls();
    // The picture drawn anew at once, for a control that changes it while the clock stands.
    void redraw();

    // The panel placed anew from `text`, showing the window of `section` (else its first),
    // the aircraft and the clock going on; the look of the window shown is kept where it
    // stays shown and `same_look`. A selection past the window's lines is dropped.
    std::optional<std::string> place(const gaugehost::PanelText& text, const std::string& section,
                                     bool same_look = true);
    // The same, in the window shown.
    std::optional<std::string> place(const gaugehost::PanelText& text);
    // The window shown's section.
    const std::string& section() const { return shown->panel_window().section; }

    // Layout mode's part of the pointer and the keys (viewer_layout.cpp).
    void layout_press(PIXPOINT point);
    std::optional<std::string> layout_move(PIXPOINT point, bool keep_aspect);
    void layout_release();
    // A drag let go of, the window as it was before it.
    void cancel_drag();
    // The panel's text as `edit` changes it made a change of the window shown, of the line
    // whose key `edit` returns; else why the text refused it, nothing changed.
    std::optional<std::string> change(const std::function<std::string(gaugehost::PanelText&)>& edit);
    // The line, as the panel's text now gives it, made a change and placed.
    std::optional<std::string> commit(const gaugehost::PlacedGauge& line);
    // The history stepped back or on, the window of the change undone or redone shown, that
    // change's gauge selected where it is there.
    std::optional<std::string> step_history(bool back);
    // The topmost of the window's gauge lines at the point, if any.
    std::optional<std::size_t> line_at(PIXPOINT point) const;
    // The line's gauge moved to another place in the picture, where it is open; false where
    // it is not, and nothing moved.
    bool move_in_place(std::size_t line, PIXPOINT position_px);
    // The window's sizing at the scale drawn; only for a panel.
    gaugehost::WindowSizing sizing() const;
};

// The side panel's key events, newest first, with the scenario's lines among them by frame,
// key_events_listed of them all.
std::vector<SideLine> with_scenario_lines(const panelhost::Session& session, std::vector<SideLine> key_events,
                                          const std::vector<std::pair<std::uint32_t, std::string>>& scenario_lines);

}  // namespace gaugeview
