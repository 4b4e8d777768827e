#include "aircraft/aircraft.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/token_store.h"

namespace panelhost {

namespace {

constexpr double gear_extended = 16383.0;  // a gear leg's token when down and locked

// A key event the aircraft knows: the control it works and what it does there, as a tooltip
// names them ("gear handle", "toggles"), its effect once met, and what it does to the state
// with the event's value.
struct EventEffect {
    std::uint32_t event;
    KeyEventWords words;
    std::string_view effect;
    void (*apply)(AircraftState& state, std::int32_t value);
};

// Each lever takes the value sent within its travel: power -4096 (full reverse) to 16384,
// prop and condition 0 to 16384.
constexpr EventEffect event_effects[] = {
    {0x10022, {"gear handle", "toggles"}, "gear handle toggled",
     [](AircraftState& s, std::int32_t) { s.gear_down = !s.gear_down; }},
    {0x1011c, {"power lever", "moves"}, "power lever set",
     [](AircraftState& s, std::int32_t v) { s.power = std::clamp(v, -4096, 16384); }},
    {0x10183, {"prop lever", "moves"}, "prop lever set",
     [](AircraftState& s, std::int32_t v) { s.prop = std::clamp(v, 0, 16384); }},
    {0x1017f, {"condition lever", "moves"}, "condition lever set",
     [](AircraftState& s, std::int32_t v) { s.condition = std::clamp(v, 0, 16384); }},
    {0x101a4, {"fuel", "turns on"}, "fuel on", [](AircraftState& s, std::int32_t) { s.fuel_on = true; }},
    {0x101a3, {"fuel", "turns off"}, "fuel off", [](AircraftState& s, std::int32_t) { s.fuel_on = false; }},
    {0x102b0, {"starter", "engages"}, "starter pressed", [](AircraftState& s, std::int32_t) { ++s.starter_presses; }},
    {0x101fc, {"selector", "sets its position"}, "selector set", [](AircraftState& s, std::int32_t v) { s.selector = v; }},
};

// The selector's two positions by the values its buttons send.
constexpr struct {
    std::int32_t value;
    std::string_view name;
} selector_positions[] = {{0, "N"}, {12, "D"}};

enum class Stored { number, fuel_flag };

// A NaN in the state would never equal its held goal, so a hold would end at the next step, and a
// leg standing at NaN would stay there through each later move.
double finite_or_zero(double value) { return std::isfinite(value) ? value : 0.0; }

// A token the aircraft moves: where the state puts it (nothing: leave the token as it is),
// how the state follows a value given from outside (null: it does not), and how long a full
// travel from 0 to 16383 takes (0: it is there at once).
struct TokenMotion {
    std::uint32_t token;
    std::string_view name;
    std::optional<double> (*goal)(const AircraftState& state);
    void (*adopt)(AircraftState& state, const TOKEN_VALUE& given);
    double full_travel_seconds;
    Stored stored = Stored::number;
};

std::optional<double> gear_goal(const AircraftState& s) { return s.gear_down ? gear_extended : 0.0; }

// The legs travel at slightly different speeds, so the lamps change one after another.
constexpr TokenMotion token_motions[] = {
    {331, "gear handle", gear_goal,
     [](AircraftState& s, const TOKEN_VALUE& v) { s.gear_down = finite_or_zero(v.number) != 0.0; }, 0.0},
    {332, "nose gear leg", gear_goal, nullptr, 3.0},
    {333, "left gear leg", gear_goal, nullptr, 3.4},
    {334, "right gear leg", gear_goal, nullptr, 3.8},
    {128, "power lever", [](const AircraftState& s) -> std::optional<double> { return s.power; },
     [](AircraftState& s, const TOKEN_VALUE& v) { s.power = finite_or_zero(v.number); }, 0.0},
    {129, "prop lever", [](const AircraftState& s) -> std::optional<double> { return s.prop; },
     [](AircraftState& s, const TOKEN_VALUE& v) { s.prop = finite_or_zero(v.number); }, 0.0},
    {130, "condition lever", [](const AircraftState& s) -> std::optional<double> { return s.condition; },
     [](AircraftState& s, const TOKEN_VALUE& v) { s.condition = finite_or_zero(v.number); }, 0.0},
    {307, "fuel", [](const AircraftState& s) -> std::optional<double> { return s.fuel_on ? 1.0 : 0.0; },
     [](AircraftState& s, const TOKEN_VALUE& v) { s.fuel_on = v.low_int != 0; }, 0.0, Stored::fuel_flag},
    {61, "airspeed",
     [](const AircraftState& s) { return flown_airspeed(s); },
     nullptr, 0.0},
};

double moved_towards(double from, double goal, double most) {
    if (from < goal) return std::min(from + most, goal);
    return std::max(from - most, goal);
}

}  // namespace

std::optional<double> flown_airspeed(const AircraftState& state) {
    if (state.airspeed.empty()) return std::nullopt;
    return airspeed_at(state.airspeed, state.seconds - state.airspeed_from_seconds);
}

double airspeed_at(const std::vector<AirspeedPoint>& profile, double seconds) {
    if (profile.empty()) return 0.0;
    if (seconds <= profile.front().seconds) return profile.front().knots;
    for (std::size_t i = 1; i < profile.size(); ++i) {
        const AirspeedPoint& a = profile[i - 1];
        const AirspeedPoint& b = profile[i];
        // At a step (two points of one time) the earlier segment ends there first: the value
        // before the step holds at its own time, so this never divides by a zero span.
        if (seconds <= b.seconds) return a.knots + (b.knots - a.knots) * (seconds - a.seconds) / (b.seconds - a.seconds);
    }
    return profile.back().knots;
}

Aircraft::Aircraft(TokenStore& tokens, FuelStorage fuel)
    : tokens_(tokens),
      fuel_(fuel),
      positions_(std::size(token_motions), 0.0),
      held_(std::size(token_motions), false),
      held_goals_(std::size(token_motions)) {
    // Table order matters: the handle's row comes before the legs', so a leg's held goal is
    // recorded with the handle's given position already in the state. Otherwise the goal could
    // change after it was recorded, and the next step would move a leg away from its given value.
    for (const TokenMotion& motion : token_motions) {
        if (tokens_.settings().contains(motion.token)) hold(motion.token);
    }
}

void Aircraft::hold(std::uint32_t token) {
    const TOKEN_VALUE given = tokens_.value(token);
    for (std::size_t i = 0; i < std::size(token_motions); ++i) {
        const TokenMotion& motion = token_motions[i];
        if (motion.token != token) continue;
        if (motion.adopt) motion.adopt(state_, given);
        const std::optional<double> goal = motion.goal(state_);
        // A flag stands where the state it was adopted into puts it.
        positions_[i] = motion.stored == Stored::fuel_flag ? *goal : finite_or_zero(given.number);
        held_[i] = true;
        // The given value lasts while the goal equals this one: a handle token given as 1 has the
        // goal 16383, yet stays 1 until a toggle turns the goal to 0.
        held_goals_[i] = goal;
    }
}

void Aircraft::carry_on_from(const Aircraft& earlier) {
    fuel_ = earlier.fuel_;
    state_ = earlier.state_;
    positions_ = earlier.positions_;
    held_ = earlier.held_;
    held_goals_ = earlier.held_goals_;
}

std::optional<KeyEventWords> key_event_words(std::uint32_t event) {
    for (const EventEffect& effect : event_effects) {
        if (effect.event == event) return effect.words;
    }
    return std::nullopt;
}

std::optional<std::string_view> selector_position(std::int32_t value) {
    for (const auto& position : selector_positions) {
        if (position.value == value) return position.name;
    }
    return std::nullopt;
}

std::optional<std::string_view> Aircraft::key_event(std::uint32_t event, std::uint32_t value) {
    for (const EventEffect& effect : event_effects) {
        if (effect.event != event) continue;
        effect.apply(state_, static_cast<std::int32_t>(value));
        return effect.effect;
    }
    return std::nullopt;
}

void Aircraft::fly_airspeed(std::vector<AirspeedPoint> profile) {
    state_.airspeed = std::move(profile);
    // An airspeed held while there was no profile has an empty held goal, so a goal from the new
    // profile differs from it and ends the hold at the next step.
    state_.airspeed_from_seconds = state_.seconds;
}

void Aircraft::step(double seconds) {
    state_.seconds += seconds;
    for (std::size_t i = 0; i < std::size(token_motions); ++i) {
        const TokenMotion& motion = token_motions[i];
        const std::optional<double> goal = motion.goal(state_);
        if (!goal || (held_[i] && goal == held_goals_[i])) continue;
        held_[i] = false;
        double& position = positions_[i];
        // With 3 seconds of full travel, a step of 0.1 s moves a leg by at most 16383 * 0.1 / 3 =
        // 546.1; the last move stops at the goal.
        const double moved = motion.full_travel_seconds == 0.0
                                 ? *goal
                                 : moved_towards(position, *goal, gear_extended * seconds / motion.full_travel_seconds);
        if (moved == position) continue;
        position = moved;
        if (motion.stored == Stored::fuel_flag && fuel_ == FuelStorage::low_integer) {
            // The lowest byte comes first, so this reads as the integer 1 or 0 in the low half;
            // the position itself stays 1.0 or 0.0.
            std::array<std::uint8_t, 8> bytes{};
            bytes[0] = position != 0.0 ? 1 : 0;
            tokens_.set_raw(motion.token, bytes);
        } else {
            tokens_.set(motion.token, position);
        }
    }
}

std::vector<Aircraft::TokenValue> Aircraft::tokens() const {
    std::vector<TokenValue> values;
    for (std::size_t i = 0; i < std::size(token_motions); ++i) {
        const TokenMotion& motion = token_motions[i];
        values.push_back({motion.token, motion.name, positions_[i], motion.full_travel_seconds > 0.0});
    }
    return values;
}

}  // namespace panelhost
