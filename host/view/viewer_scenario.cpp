// The viewer's start state and its scenario: the command line's tokens, airspeed and
// scenario at every start of the aircraft, the scenario played on the window's clock, and
// what was done written back as a scenario.
#include <variant>

#include "base/error.h"
#include "base/text_format.h"
#include "draw/output_file.h"
#include "scenario/scenario_writer.h"
#include "viewer_state.h"

namespace gaugeview {

using panelhost::ScenarioStep;

// Only stores the start state. started() later flies the airspeed and logs the tokens, so a call
// here has no effect on a running session by itself.
void Viewer::set_start(StartState start) {
    state_->controls.tokens = start.tokens;
    state_->scenario = panelhost::ScenarioClock(start.scenario);
    // Last, because the move empties `start` and the two lines above copy from it.
    state_->start = std::move(start);
}

// Clears the log first and then enters the start's tokens, airspeed and failed electrics as its
// first actions, so a scenario saved later begins from the same state.
void Viewer::State::started() {
    actions.clear();
    scenario.restart();
    scenario_lines.clear();
    night_was_on = controls.night;
    // The frame is written as 0 and not read from the session, so these entries stand at the very
    // beginning of the log.
    const ActionLog::Where at_start{.frame = 0, .scale = controls.scale, .window = where().window};
    for (const panelhost::TokenGiven& token : start.tokens) actions.act(at_start, token);
    // One airspeed becomes a profile with a single point: 120 knots gives {0 seconds, 120 knots}.
    // The aircraft flies it and the log keeps the same profile.
    if (start.airspeed_knots) {
        const panelhost::ScenarioAirspeed held{.profile = {{.seconds = 0.0, .knots = *start.airspeed_knots}}};
        session->aircraft().fly_airspeed(held.profile);
        actions.act(at_start, held);
    }
    if (controls.electrics_failed) actions.act(at_start, panelhost::ScenarioFailure{.failed = true});
}

// The clock has its own copy of the scenario, so clearing `start` alone would leave the old steps
// to be played.
void Viewer::State::drop_start() {
    start = {};
    scenario = panelhost::ScenarioClock({});
}

ActionLog::Where Viewer::State::where() const {
    return {.frame = session->frames(),
            .scale = controls.scale,
            .window = shown && shown->panel ? std::optional(shown->window) : std::nullopt};
}

void Viewer::State::play_scenario() {
    // Set again before each frame, since the window's scale can change between frames while the
    // scenario's stays.
    scenario.set_point_scales(start.scenario_scale, controls.scale);
    scenario.before_frame(*session, [&](const ScenarioStep& step, const panelhost::Session::MouseOutcome*) {
        // A step may have called into the gauges and closed one, so a held drag is checked before
        // anything else is done.
        after_gauge_calls();
        // The failure the scenario set is the window's control too, as E sets it.
        if (const auto* failure = std::get_if<panelhost::ScenarioFailure>(&step.action)) {
            controls.electrics_failed = failure->failed;
        }
        ActionLog::Where at = where();
        // For a scenario written at scale 1 and played in a window at scale 2, where() would give
        // 2 and the logged click would be read at the wrong scale.
        at.scale = start.scenario_scale;  // the step's points are at the scenario's scale
        actions.act(at, step.action);
        const bool mouse = std::holds_alternative<panelhost::ScenarioClick>(step.action) ||
                           std::holds_alternative<panelhost::ScenarioDrag>(step.action);
        if (!mouse) {
            // Added at the back as the steps act, so the latest is last; with_scenario_lines reads
            // them from that end.
            scenario_lines.push_back({session->frames(), "scenario line " + std::to_string(step.line) + ": " +
                                                             panelhost::scenario_action_text(step.action)});
        }
    });
}

// Merges two lists by frame. key_events[i] must be the text of the session's event i places from
// its end, because the frame is looked up there.
std::vector<SideLine> with_scenario_lines(const panelhost::Session& session, std::vector<SideLine> key_events,
                                          const std::vector<std::pair<std::uint32_t, std::string>>& scenario_lines) {
    // Both newest first: the side panel's lines are the session's latest key events.
    const std::vector<panelhost::Session::TimedKeyEvent>& sent = session.key_events();
    std::vector<SideLine> merged;
    std::size_t event = 0;
    auto line = scenario_lines.rbegin();
    while (merged.size() < key_events_listed && (event < key_events.size() || line != scenario_lines.rend())) {
        const bool take_line = line != scenario_lines.rend() &&
                               (event == key_events.size() || line->first >= sent[sent.size() - 1 - event].frame);
        if (take_line) {
            merged.push_back({"frame " + std::to_string(line->first), line->second});
            ++line;
        } else {
            merged.push_back(std::move(key_events[event++]));
        }
    }
    return merged;
}

std::string Viewer::actions_as_scenario() const {
    const State& state = *state_;
    std::vector<std::string> comments = {"gaugeview's actions on " + title() + ", at scale " +
                                         std::to_string(state.controls.scale) + ", " +
                                         std::to_string(rate_per_second()) + " frames a second"};
    if (!state.start.scenario_name.empty()) {
        comments.push_back("with the steps of " + state.start.scenario_name + " as they acted");
    }
    // Written even where night has since been turned off, as the steps cannot tell that part of
    // the pictures was drawn at night.
    if (state.night_was_on) {
        comments.push_back(std::string("night was on, and is ") + (state.controls.night ? "on" : "off") +
                           ": not an action of a scenario (gaugehost --night draws at night)");
    }
    std::size_t left_out = 0;
    // Fills in `left_out`, so the count can be read only after this call, and the comments are
    // complete only after that.
    const std::vector<ScenarioStep> steps =
        state.actions.steps(rate_per_second(), state.controls.scale, state.where().window, left_out);
    if (left_out > 0) {
        comments.push_back("clicks and drags in the panel's other windows left out: " + std::to_string(left_out));
    }
    std::string text = panelhost::scenario_text(comments, steps);
    // The options that play it to the window's picture at this frame.
    const int shown_scale = state.controls.scale;
    // Carries its own trailing space: scale 3 gives "--scale 3 ", and the smallest scale gives
    // nothing, with no double space left in the line.
    const std::string scale = shown_scale == smallest_scale ? "" : "--scale " + std::to_string(shown_scale) + " ";
    text += "# the window showed frame " + std::to_string(frames()) + " (gaugehost " + scale + "--seconds " +
            panelhost::number(frame_seconds(frames(), rate_per_second())) + ")\n";
    return text;
}

// Returns nothing on success, else the error's text. Only a HostError is turned into text; other
// exceptions pass to the caller.
std::optional<std::string> Viewer::save_actions(const std::filesystem::path& file) const {
    try {
        const std::string text = actions_as_scenario();
        panelhost::OutputFile output(file, "the scenario");
        output.write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        // Reached only when the whole text was written; an error in write() skips it.
        output.commit();
    } catch (const panelhost::HostError& error) {
        return error.what();
    }
    return std::nullopt;
}

}  // namespace gaugeview
