// A simulated aircraft, the simulator's half of the gauges' loop: the key events the gauges
// send change its state, and as time passes it moves the tokens the gauges read. What it
// knows is two tables: key event to effect, and token to how it moves.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace panelhost {

class TokenStore;

struct AirspeedPoint {
    double seconds;
    double knots;
};

// What the key events change.
struct AircraftState {
    bool gear_down = false;  // the handle's position
    double power = 0.0;      // lever values: 0 at rest, 16384 at the top; power to -4096
    double prop = 0.0;
    double condition = 0.0;
    bool fuel_on = false;
    int starter_presses = 0;
    std::int32_t selector = 0;  // the selector's last value
    // Airspeed against time since the profile began; one point is a fixed value, none
    // leaves the airspeed token as it was given.
    std::vector<AirspeedPoint> airspeed;
    double airspeed_from_seconds = 0.0;  // when the profile began
    double seconds = 0.0;                // since the aircraft started
};

// How token 307 is stored: the 32-bit integer 1 or 0 in the low half, as the fuel system
// reports it, or the 64-bit float 1.0 or 0.0, which the fuel bar and the fuel button read
// differently.
enum class FuelStorage { low_integer, float64 };

class Aircraft {
  public:
    // Starts from the values the tokens hold now (see `hold`). Writes a token only when the
    // aircraft moves it, so that with no key event every token keeps the value it was given.
    explicit Aircraft(TokenStore& tokens, FuelStorage fuel = FuelStorage::low_integer);

    // Takes a token's value as it is now in the store, after someone else set it: the
    // aircraft's state follows it (the gear handle down where token 331 is not 0, a lever
    // where its token stands, the fuel on where token 307's low half is not 0), and the token
    // keeps the value given until a key event or a profile moves it.
    void hold(std::uint32_t token);
    // Goes on from where another aircraft stands, its tokens already in this one's store:
    // its state, each token's place and travel, and the values it holds.
    void carry_on_from(const Aircraft& earlier);

    // Carries out a key event and names its effect ("gear handle toggled"); nothing for an
    // event the aircraft does not know, which changes nothing.
    std::optional<std::string_view> key_event(std::uint32_t event, std::uint32_t value);
    void store_fuel_as(FuelStorage storage) { fuel_ = storage; }
    // Starts an airspeed profile now; its times count from this moment.
    void fly_airspeed(std::vector<AirspeedPoint> profile);
    // Moves time on and stores every modelled token where the state puts it: at once, or
    // travelling towards it at the token's rate.
    void step(double seconds);

    const AircraftState& state() const { return state_; }
    // The modelled tokens' values as last stored, in the motion table's order.
    struct TokenValue {
        std::uint32_t token;
        std::string_view name;
        double value;
        bool travels;  // moves towards its goal over time (a gear leg), not at once
    };
    std::vector<TokenValue> tokens() const;

  private:
    TokenStore& tokens_;
    FuelStorage fuel_;
    AircraftState state_;
    // Per motion of the table: where its token stands, and whether it keeps a value given
    // from outside until its goal changes from `held_goals_`.
    std::vector<double> positions_;
    std::vector<bool> held_;
    std::vector<std::optional<double>> held_goals_;
};

// A key event in the aircraft's words: the control it works and what it does there
// ("gear handle", "toggles"); none for an event the aircraft does not know.
struct KeyEventWords {
    std::string_view control;
    std::string_view does;
};
std::optional<KeyEventWords> key_event_words(std::uint32_t event);

// The selector's position of the value set ("N" for 0, "D" for 12); none between them.
std::optional<std::string_view> selector_position(std::int32_t value);

// The airspeed a profile gives at a time: linear between points, held before the first and
// after the last. At a step (two points of the same time) the value before it holds at the
// step's own time, the one after from then on.
double airspeed_at(const std::vector<AirspeedPoint>& profile, double seconds);
// The airspeed the profile being flown gives now; none where no profile is flown.
std::optional<double> flown_airspeed(const AircraftState& state);

}  // namespace panelhost
