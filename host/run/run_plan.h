// What one run of the command line does to its open gauges, and the order it does it in:
// tokens, failures and night; install; the frames of the clock, each with the scenario's
// actions that fall due before it; the clicks and drags in the order given; the hover; the
// composed picture and its PNG; kill; unload. Frames can be recorded as an animation. A new run option is a
// field here and a step of run(). What the run meets along the way goes to an observer,
// which is how a report learns it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "run/session.h"
#include "scenario/scenario.h"

namespace panelhost {

struct MouseStep {
    enum Kind { click, drag } kind;
    PIXPOINT point;  // panel pixels
};

struct RunPlan {
    std::vector<TokenGiven> tokens;  // in the order given
    bool electrics_failed = false;
    bool night = false;
    // Frames before the mouse acts; none: until every gauge has settled (a needle at its
    // goal), at most most_frames_to_settle.
    std::optional<int> frames;
    int rate_per_second = Session::default_rate_per_second;
    // Timed actions, and how long the clock runs for them; none: to the end of the last
    // action and a little more, for the aircraft to follow.
    std::vector<ScenarioStep> scenario;
    std::optional<double> seconds;
    FuelStorage fuel = FuelStorage::low_integer;
    std::optional<std::string> record_path;  // an animated PNG of the frames
    int record_every = 1;                    // every K-th frame of the clock
    std::vector<MouseStep> mouse_steps;  // in the order given
    std::optional<PIXPOINT> hover;       // panel pixels
    std::optional<std::string> png_path;
};

class RunObserver {
  public:
    virtual ~RunObserver() = default;
    virtual void acted(const MouseStep&, const Session::MouseOutcome&) {}
    virtual void hovered(PIXPOINT, const Session::HoverOutcome&) {}
    // After the gauges were drawn and composed, while they are still installed.
    virtual void composed(const Session&) {}
    // What the host still held for each gauge at unload, in the order opened.
    virtual void unloaded(const std::vector<std::vector<std::string>>&) {}
};

inline constexpr int most_frames_to_settle = 1000;
// What the clock runs on after a scenario's last action when no time is given.
inline constexpr double seconds_after_scenario = 5.0;

// Runs the plan on the session's open gauges. Throws HostError naming what the module did
// wrong, or a PNG file that cannot be written.
void run(Session& session, const RunPlan& plan, RunObserver& observer);

}  // namespace panelhost
