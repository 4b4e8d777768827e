// What one run of the command line does to its open gauges, and the order it does it in:
// tokens, failures and night; install; the frames; the clicks and drags in the order
// given; the hover; the composed picture and its PNG; kill; unload. A new run option is a
// field here and a step of run(). What the run meets along the way goes to an observer,
// which is how a report learns it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "run/session.h"

namespace panelhost {

struct MouseStep {
    enum Kind { click, drag } kind;
    PIXPOINT point;  // panel pixels
};

struct RunPlan {
    std::vector<TokenGiven> tokens;  // in the order given
    bool electrics_failed = false;
    bool night = false;
    int frames = 1;                     // each an update, then a generate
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

// Runs the plan on the session's open gauges. Throws HostError naming what the module did
// wrong, or a PNG file that cannot be written.
void run(Session& session, const RunPlan& plan, RunObserver& observer);

}  // namespace panelhost
