/*
 * Joins the facts into one line, where every part after the first brings its own " | ", so a part
 * left out leaves no stray separator.
 */
#include "status_line.h"

#include "base/text_format.h"

namespace gaugeview {

namespace {

// Gives empty text for no pointer, so both modes append it without a test.
std::string pointer_text(const std::optional<PIXPOINT>& units) {
    return units ? " | at " + std::to_string(units->x) + "," + std::to_string(units->y) : "";
}

}  // namespace

std::string status_text(const StatusFacts& facts) {
    std::string text;
    if (facts.layout_mode) {
        text = "layout";
        if (!facts.selected_line.empty()) text += " | " + facts.selected_line;
        text += pointer_text(facts.pointer_units);
        if (facts.snap_units > 0) text += " | snap " + std::to_string(facts.snap_units);
    } else {
        text = "frame " + std::to_string(facts.frame);
        text += facts.paused ? " | paused" : " | running";
        text += facts.night ? " | night" : " | day";
        text += facts.electrics_failed ? " | electrics failed" : " | electrics on";
        text += " | " + panelhost::number(facts.airspeed_knots) + " kt";
        text += pointer_text(facts.pointer_units);
    }
    // These last parts follow in either mode; the message comes at the very end, so its length
    // moves nothing else.
    if (facts.unsaved) text += " | unsaved";
    if (facts.recording) text += " | recording";
    if (!facts.message.empty()) text += " | " + facts.message;
    return text;
}

}  // namespace gaugeview
