/*
 * Feeds the aircraft and records what comes of it. Key events taken from the journal and steps of
 * the clock both reach the same aircraft, and each leaves records stamped with the caller's frame
 * and time.
 */
#include "run/timeline.h"

namespace panelhost {

Timeline::Timeline(TokenStore& tokens, std::size_t most, KeptEnd end)
    : aircraft_(tokens), key_events_(most, end), token_changes_(most, end) {}

void Timeline::absorb_key_events(Journal& journal, std::uint32_t frame, double seconds) {
    for (const KeyEvent& event : journal.take_key_events()) {
        // The aircraft takes the event while the record is being built, so it does so even when
        // the record is not kept.
        key_events_.add(
            {.frame = frame, .seconds = seconds, .event = event, .effect = aircraft_.key_event(event.event, event.value)});
    }
}

void Timeline::step(double period_seconds, std::uint32_t frame, double seconds) {
    const std::vector<Aircraft::TokenValue> before = aircraft_.tokens();
    aircraft_.step(period_seconds);
    const std::vector<Aircraft::TokenValue> after = aircraft_.tokens();
    // Compares by index, which relies on `tokens()` listing the same tokens in the same order both
    // times.
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i].value == before[i].value) continue;
        token_changes_.add({.frame = frame,
                            .seconds = seconds,
                            .token = after[i].token,
                            .name = after[i].name,
                            .value = after[i].value});
    }
}

void Timeline::carry_on_from(const Timeline& earlier) {
    aircraft_.carry_on_from(earlier.aircraft_);
    key_events_ = earlier.key_events_;
    token_changes_ = earlier.token_changes_;
}

}  // namespace panelhost
