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

#include "base/error.h"
#include "draw/apng.h"
#include "draw/png.h"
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
    std::optional<double> airspeed_knots;  // held from the first frame, as a scenario's "0 airspeed K"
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
    std::uint64_t record_limit_bytes = default_recording_limit_bytes;  // the file's most
    std::vector<MouseStep> mouse_steps;  // in the order given
    std::optional<PIXPOINT> hover;       // panel pixels
    std::optional<std::string> png_path;
    // How the PNG and the recording are compressed.
    Compression compression = Compression::fast;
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
    // The recording reached its limit: its file holds the frames before.
    virtual void recording_cut(const std::string& /*path*/, const AnimatedPng&) {}
};

inline constexpr int most_frames_to_settle = 1000;
// What the clock runs on after a scenario's last action when no time is given.
inline constexpr double seconds_after_scenario = 5.0;
// The most frames of a run's clock: an hour at the highest rate.
inline constexpr std::int64_t most_clock_frames = 3600 * 1000;

// A run whose clock would take more than most_clock_frames.
struct RunTooLong : HostError {
    using HostError::HostError;
};

// The frames the clock runs for a plan with a scenario or a time: its seconds at its rate.
// Throws RunTooLong naming both.
std::int64_t timed_frames(const RunPlan& plan);
// Whether the plan runs the clock for a time (a scenario, or seconds), not for frames.
bool timed(const RunPlan& plan);

// Runs the plan on the session's open gauges. Throws HostError naming what the module did
// wrong, or a PNG file that cannot be written, and RunTooLong before any frame.
void run(Session& session, const RunPlan& plan, RunObserver& observer);

}  // namespace panelhost
