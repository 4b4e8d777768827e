#include "status_line.h"

#include "base/text_format.h"

namespace gaugeview {

std::string status_text(const StatusFacts& facts) {
    std::string text = "frame " + std::to_string(facts.frame);
    text += facts.paused ? " | paused" : " | running";
    text += facts.night ? " | night" : " | day";
    text += facts.electrics_failed ? " | electrics failed" : " | electrics on";
    text += " | " + panelhost::number(facts.airspeed_knots) + " kt";
    if (facts.recording) text += " | recording";
    if (!facts.message.empty()) text += " | " + facts.message;
    return text;
}

}  // namespace gaugeview
