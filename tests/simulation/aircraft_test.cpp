// The simulated aircraft: key events change its state, and step by step it moves the tokens
// the gauges read; with no key event every token keeps the value it was given.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "base/token_store.h"

namespace {

using panelhost::Aircraft;
using panelhost::AirspeedPoint;
using panelhost::FuelStorage;
using panelhost::TokenStore;

constexpr std::uint32_t gear_event = 0x10022;
// One simulated frame, at 18 frames a second. Tests that need an exact elapsed time count frames
// of this length, since the fraction has no exact binary form.
constexpr double frame_seconds = 1.0 / 18.0;
// The value at which a fully lowered leg stops, and the one the gear handle's token takes when the
// handle is down. Up is 0.
constexpr double extended = 16383.0;

double number(const TokenStore& tokens, std::uint32_t token) { return tokens.value(token).number; }

// Runs whole frames until the summed time reaches `seconds`. Rounding in the sum can add a frame,
// so callers check for end states or orderings here, not for a value at a precise moment.
void run_for(Aircraft& aircraft, double seconds) {
    for (double t = 0.0; t < seconds; t += frame_seconds) aircraft.step(frame_seconds);
}

TEST(Aircraft, WithoutKeyEventsEveryTokenKeepsItsValue) {
    TokenStore tokens;
    tokens.set(332, 8000.0);  // a leg in transit, held there for a still picture
    tokens.set(331, 0.0);
    tokens.set(128, -2000.0);
    tokens.set(61, 120.0);
    tokens.set(9999, 1.5);
    // The float 1.0 with its lowest byte first: its low four bytes are zero, so read as an integer
    // it looks like off. Bytes given in this form must survive as well as plain numbers.
    const std::array<std::uint8_t, 8> float_one = {0, 0, 0, 0, 0, 0, 0xf0, 0x3f};
    tokens.set_raw(307, float_one);
    // `auto` takes a copy, which the steps below cannot change, so the comparison is against the
    // values as they were given.
    const auto before = tokens.settings();
    Aircraft aircraft(tokens);
    run_for(aircraft, 10.0);
    ASSERT_EQ(tokens.settings().size(), before.size());
    for (const auto& [token, setting] : before) {
        SCOPED_TRACE("token " + std::to_string(token));
        // Bytes are compared instead of numbers, so a value rewritten in another form fails even
        // where the two would read as equal, as 0.0 and -0.0 do.
        EXPECT_EQ(std::memcmp(tokens.value(token).bytes, setting.value.bytes, 8), 0);
    }
    EXPECT_FALSE(tokens.settings().contains(333)) << "a token never given is not written";
}

TEST(Aircraft, TheGearHandleMovesAtOnceAndTheLegsFollowOneAfterAnother) {
    TokenStore tokens;
    Aircraft aircraft(tokens);
    ASSERT_EQ(aircraft.key_event(gear_event, 0), "gear handle toggled");
    // A single frame separates the two behaviours: the handle's token jumps straight to its end
    // value, while each leg must already have left 0 and not yet arrived.
    aircraft.step(frame_seconds);
    EXPECT_EQ(number(tokens, 331), extended);
    for (std::uint32_t leg : {332u, 333u, 334u}) {
        SCOPED_TRACE("leg " + std::to_string(leg));
        EXPECT_GT(number(tokens, leg), 0.0);
        EXPECT_LT(number(tokens, leg), extended);
    }
    run_for(aircraft, 2.0);
    EXPECT_LT(number(tokens, 334), number(tokens, 333)) << "the legs travel at different speeds";
    EXPECT_LT(number(tokens, 333), number(tokens, 332));
    // About four seconds after the key event all three legs are down. Equality is exact, so a leg
    // has to stop at the end value and not run a fraction of a frame past it.
    run_for(aircraft, 2.0);
    for (std::uint32_t leg : {332u, 333u, 334u}) EXPECT_EQ(number(tokens, leg), extended) << "leg " << leg;

    // The same event toggles the handle back, with the same 0 sent. One frame later the handle
    // reads 0 while leg 332 is still on its way up.
    aircraft.key_event(gear_event, 0);
    aircraft.step(frame_seconds);
    EXPECT_EQ(number(tokens, 331), 0.0);
    EXPECT_GT(number(tokens, 332), 0.0);
    run_for(aircraft, 4.0);
    for (std::uint32_t leg : {332u, 333u, 334u}) EXPECT_EQ(number(tokens, leg), 0.0) << "leg " << leg;
}

TEST(Aircraft, AGivenGearStartsFromWhereItStands) {
    TokenStore tokens;
    // Tokens are set before the aircraft is built, because its starting state comes from them: 331
    // at full value gives `gear_down`.
    tokens.set(331, extended);
    tokens.set(332, extended);
    tokens.set(333, 8000.0);
    Aircraft aircraft(tokens);
    EXPECT_TRUE(aircraft.state().gear_down);
    run_for(aircraft, 1.0);
    EXPECT_EQ(number(tokens, 333), 8000.0) << "held while the handle stays";
    aircraft.key_event(gear_event, 0);  // up
    aircraft.step(frame_seconds);
    EXPECT_EQ(number(tokens, 331), 0.0);
    EXPECT_LT(number(tokens, 333), 8000.0) << "travels up from where it stood";
    EXPECT_LT(number(tokens, 332), extended);
}

TEST(Aircraft, LeversTakeTheValueSentWithinTheirTravel) {
    // Each lever clamps to its own range: event 0x1011c goes from -4096 to 16384, the other two
    // from 0 to 16384. So -4096 is kept for token 128 but becomes 0 for token 130.
    const struct {
        std::uint32_t event;
        std::int32_t sent;
        std::uint32_t token;
        double stored;
    } cases[] = {
        {0x1011c, 9159, 128, 9159.0},    {0x1011c, -4096, 128, -4096.0}, {0x1011c, -5000, 128, -4096.0},
        {0x1011c, 20000, 128, 16384.0},  {0x10183, 8243, 129, 8243.0},   {0x10183, -1, 129, 0.0},
        {0x10183, 16385, 129, 16384.0},  {0x1017f, 0, 130, 0.0},         {0x1017f, -4096, 130, 0.0},
        {0x1017f, 16384, 130, 16384.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "event 0x" << std::hex << c.event << std::dec << " value " << c.sent);
        TokenStore tokens;
        // The starting value differs from each expected one, so an event that was ignored would
        // fail, even in the cases that end at 0.
        tokens.set(c.token, 1234.0);
        Aircraft aircraft(tokens);
        // The parameter is unsigned, so -5000 travels as 4294962296. The lever has to read it back
        // as signed: taken as it stands it would clamp to 16384, not to -4096.
        aircraft.key_event(c.event, static_cast<std::uint32_t>(c.sent));
        aircraft.step(frame_seconds);
        EXPECT_EQ(number(tokens, c.token), c.stored);
    }
}

TEST(Aircraft, FuelIsStoredAsTheIntegerOneOrZeroOrAsAFloatOnRequest) {
    for (const FuelStorage storage : {FuelStorage::low_integer, FuelStorage::float64}) {
        SCOPED_TRACE(storage == FuelStorage::low_integer ? "as an integer" : "as a float");
        TokenStore tokens;
        Aircraft aircraft(tokens, storage);
        ASSERT_EQ(aircraft.key_event(0x101a4, 0), "fuel on");
        aircraft.step(frame_seconds);
        const TOKEN_VALUE on = tokens.value(307);
        if (storage == FuelStorage::low_integer) {
            EXPECT_EQ(on.low_int, 1);
            EXPECT_EQ(std::memcmp(on.bytes + 4, "\0\0\0\0", 4), 0) << "the upper half stays zero";
        } else {
            EXPECT_EQ(on.number, 1.0);
            EXPECT_EQ(on.low_int, 0) << "the float 1.0 has a zero low half";
        }
        ASSERT_EQ(aircraft.key_event(0x101a3, 0), "fuel off");
        aircraft.step(frame_seconds);
        const TOKEN_VALUE off = tokens.value(307);
        // Off looks the same in both storages, eight zero bytes. A float -0.0 would fail on its
        // sign bit.
        EXPECT_EQ(std::memcmp(off.bytes, "\0\0\0\0\0\0\0\0", 8), 0);
    }
}

TEST(Aircraft, StarterAndSelectorChangeTheStateAndUnknownEventsNothing) {
    TokenStore tokens;
    Aircraft aircraft(tokens);
    EXPECT_EQ(aircraft.key_event(0x102b0, 0), "starter pressed");
    EXPECT_EQ(aircraft.key_event(0x101fc, 12), "selector set");
    EXPECT_EQ(aircraft.state().starter_presses, 1);
    EXPECT_EQ(aircraft.state().selector, 12);
    EXPECT_FALSE(aircraft.key_event(0x12345, 7).has_value());
    aircraft.step(frame_seconds);
    // The store began empty, so a write of any token by these events would show here.
    EXPECT_TRUE(tokens.settings().empty()) << "no token moved";
}

TEST(Aircraft, AirspeedFollowsItsProfileFromWhenItBegan) {
    // Between two points the speed changes linearly: at 15 s, halfway from 120 to 345, it is
    // 232.5. Before the first point and after the last, the end values hold.
    const std::vector<AirspeedPoint> profile = {{0, 0}, {10, 120}, {20, 345}, {30, 0}};
    const struct {
        double seconds, knots;
    } points[] = {{-1, 0}, {0, 0}, {5, 60}, {10, 120}, {15, 232.5}, {25, 172.5}, {30, 0}, {99, 0}};
    for (const auto& p : points) EXPECT_EQ(panelhost::airspeed_at(profile, p.seconds), p.knots) << "at " << p.seconds;
    EXPECT_EQ(panelhost::airspeed_at({{3, 250}}, 0), 250) << "one point: a fixed value";
    // A step: the value before it at its own time, the one after it just later.
    const std::vector<AirspeedPoint> step = {{0, 0}, {5, 0}, {5, 200}, {10, 200}};
    EXPECT_EQ(panelhost::airspeed_at(step, 5), 0);
    EXPECT_EQ(panelhost::airspeed_at(step, 5.001), 200);
    EXPECT_EQ(panelhost::airspeed_at({{5, 0}, {5, 200}}, 5), 0) << "a step at the first point";
    EXPECT_EQ(panelhost::airspeed_at({{5, 0}, {5, 200}}, 6), 200);

    TokenStore tokens;
    tokens.set(61, 80.0);
    Aircraft aircraft(tokens);
    run_for(aircraft, 2.0);
    EXPECT_EQ(number(tokens, 61), 80.0) << "kept until a profile is flown";
    // Profile time starts at this call, not when the aircraft was built. Counting the two seconds
    // already run would give about 84 knots below instead of 60.
    aircraft.fly_airspeed(profile);
    // Frames are counted, 90 / 18 = 5 s, to avoid the extra frame `run_for` may add. The tolerance
    // below covers the rounding of 90 summed fractions.
    for (int frame = 0; frame < 90; ++frame) aircraft.step(frame_seconds);  // 5 s
    EXPECT_NEAR(number(tokens, 61), 60.0, 1e-9);
}

TEST(Aircraft, ATokenSetFromOutsideIsHeldUntilAKeyEventMovesIt) {
    TokenStore tokens;
    Aircraft aircraft(tokens);
    aircraft.key_event(0x101a4, 0);  // fuel on
    aircraft.step(frame_seconds);
    const std::array<std::uint8_t, 8> float_one = {0, 0, 0, 0, 0, 0, 0xf0, 0x3f};
    tokens.set_raw(307, float_one);
    // Comes after the token is set, because the fuel state is taken from the new value. From here
    // the steps leave the token alone, until the fuel event below writes integer 1 over it.
    aircraft.hold(307);
    EXPECT_FALSE(aircraft.state().fuel_on) << "its low half is zero";
    run_for(aircraft, 1.0);
    EXPECT_EQ(tokens.value(307).number, 1.0) << "kept as given";
    aircraft.key_event(0x101a4, 0);
    aircraft.step(frame_seconds);
    EXPECT_EQ(tokens.value(307).low_int, 1);
}

}  // namespace
