#include "side_panel.h"

#include <cstdio>
#include <cstring>

#include "base/text_format.h"
#include "gauge.h"

namespace gaugeview {

namespace {

// A value as the side panel shows it: six significant digits, enough to watch a value move
// and to read a lever's or a leg's stop, without the last digits of a value still travelling.
std::string shown(double value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6g", value);
    return digits;
}

// "61 airspeed" where the aircraft names the token, else its number alone.
std::string token_label(std::uint32_t token, const std::vector<panelhost::Aircraft::TokenValue>& named) {
    for (const panelhost::Aircraft::TokenValue& row : named) {
        if (row.token == token) return std::to_string(token) + " " + std::string(row.name);
    }
    return std::to_string(token);
}

// A number as shown; eight bytes set as such as a scenario gives them
// ("raw 0000000000000001"), since their float reading means nothing.
std::string token_value(const panelhost::TokenStore& tokens, std::uint32_t token) {
    const auto setting = tokens.settings().find(token);
    if (setting == tokens.settings().end() || !setting->second.raw) return shown(tokens.value(token).number);
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, setting->second.value.bytes, sizeof bytes);
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(bytes));
    return std::string("raw ") + digits;
}

// "0x1011c value 16384: power lever set"
std::string key_event_words(const panelhost::Session::TimedKeyEvent& timed) {
    const std::int32_t value = static_cast<std::int32_t>(timed.event.value);
    return panelhost::hex(timed.event.event) + " value " + std::to_string(value) + ": " +
           (timed.effect ? std::string(*timed.effect) : "unknown to the aircraft");
}

// The background's file and size; "none" for a window without one; else the problem that
// kept it from being read, the one error its look can have then.
std::string background_words(const gaugehost::PanelWindow& window, const gaugehost::WindowLook& look) {
    const std::optional<std::string> file = window.background_file();
    if (!file) return "none";
    if (look.background_px) {
        return *file + ", " + std::to_string(look.background_px->x) + " x " + std::to_string(look.background_px->y) +
               " px";
    }
    for (const gaugehost::PanelProblem& problem : look.problems) {
        if (problem.severity == gaugehost::PanelProblem::Severity::error) return problem.message;
    }
    return *file + ": not read";
}

// "D (12)" where the value is one of the selector's positions, else the value alone.
std::string selector_words(std::int32_t value) {
    const std::optional<std::string_view> position = panelhost::selector_position(value);
    return position ? std::string(*position) + " (" + std::to_string(value) + ")" : std::to_string(value);
}

}  // namespace

std::set<std::uint32_t> tokens_shown(const panelhost::Session& session) {
    std::set<std::uint32_t> read;
    for (const panelhost::Session::Placed& placed : session.gauges()) {
        const panelhost::ElementTree& elements = placed.gauge->elements();
        if (elements.installed()) read.merge(elements.tokens_read(panelhost::ElementTree::TokenRecords::shown));
    }
    return read;
}

std::vector<SideLine> window_lines(const gaugehost::PanelWindow& window, const gaugehost::WindowLook& look) {
    return {{"window", window.section},
            {"title", window.title.value_or("none")},
            {"ident", window.ident.value_or("none")},
            {"background", background_words(window, look)}};
}

SidePanel side_panel_of(const panelhost::Session& session, bool all_tokens) {
    SidePanel panel;
    const panelhost::Aircraft& aircraft = session.aircraft();
    const std::vector<panelhost::Aircraft::TokenValue> modelled = aircraft.tokens();

    const std::set<std::uint32_t> shown_tokens = tokens_shown(session);
    panel.airspeed_read = shown_tokens.contains(airspeed_token);
    for (std::uint32_t token : session.tokens_read()) {
        const bool read = shown_tokens.contains(token);
        if (!all_tokens && !read) {
            ++panel.tokens_hidden;
            continue;
        }
        panel.tokens.push_back({token_label(token, modelled) + (read ? "" : " (unused slot)"),
                                token_value(session.host().tokens(), token)});
    }

    const panelhost::AircraftState& state = aircraft.state();
    panel.aircraft.push_back({"gear handle", state.gear_down ? "down" : "up"});
    for (const panelhost::Aircraft::TokenValue& row : modelled) {
        if (row.travels) panel.aircraft.push_back({std::string(row.name), shown(row.value)});
    }
    panel.aircraft.push_back({"power lever", shown(state.power)});
    panel.aircraft.push_back({"prop lever", shown(state.prop)});
    panel.aircraft.push_back({"condition lever", shown(state.condition)});
    panel.aircraft.push_back({"fuel", state.fuel_on ? "on" : "off"});
    panel.aircraft.push_back({"starter presses", std::to_string(state.starter_presses)});
    panel.aircraft.push_back({"selector", selector_words(state.selector)});

    const std::vector<panelhost::Session::TimedKeyEvent>& sent = session.key_events();
    for (std::size_t i = 0; i < sent.size() && i < key_events_listed; ++i) {
        const panelhost::Session::TimedKeyEvent& timed = sent[sent.size() - 1 - i];
        panel.key_events.push_back({"frame " + std::to_string(timed.frame), key_event_words(timed)});
    }
    return panel;
}

}  // namespace gaugeview
