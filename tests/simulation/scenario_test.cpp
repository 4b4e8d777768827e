// Scenario files: each line's timed action as the run will carry it out, the steps in time
// order, and a wrong line refused with its file and line.
#include <gtest/gtest.h>

#include "scenario/scenario.h"

namespace {

using namespace panelhost;

TEST(Scenario, ReadsEveryActionWithItsTimeAndLine) {
    // The lines are deliberately out of time order and mix in a full-line comment, a blank line, a
    // trailing comment, a tab as separator and a CRLF ending, none of which may disturb the parse.
    const std::string text =
        "# gear down, then the levers\n"
        "1.0 click 30,30\n"
        "\n"
        "2.5 drag 80,300 -> 80,-80 over 1.5   # into reverse\n"
        "0 airspeed 0:0 10:120 20:345 30:0\n"
        "0.5\tairspeed 120\n"
        "4 token 307 raw 0000000000000001\n"
        "4 token 332 16383\n"
        "6 fail electrics\r\n"
        "9 repair electrics\n";
    const std::vector<ScenarioStep> steps = parse_scenario(text, "gear.txt");
    // Ten lines give eight steps: the comment and the blank line produce none, but they still
    // count in the line numbers.
    ASSERT_EQ(steps.size(), 8u);

    const std::vector<std::pair<double, int>> times = {{0, 5}, {0.5, 6}, {1, 2}, {2.5, 4}, {4, 7}, {4, 8}, {6, 9}, {9, 10}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].at_seconds, times[i].first) << "step " << i;
        EXPECT_EQ(steps[i].line, times[i].second) << "step " << i;
    }
    const auto& profile = std::get<ScenarioAirspeed>(steps[0].action).profile;
    ASSERT_EQ(profile.size(), 4u);
    EXPECT_EQ(profile[2].seconds, 20.0);
    EXPECT_EQ(profile[2].knots, 345.0);
    // A lone speed becomes a profile of one point, which airspeed_at treats as a fixed value.
    const auto& fixed = std::get<ScenarioAirspeed>(steps[1].action).profile;
    ASSERT_EQ(fixed.size(), 1u);
    EXPECT_EQ(fixed[0].knots, 120.0);
    const auto& click = std::get<ScenarioClick>(steps[2].action);
    EXPECT_EQ(click.at.x, 30);
    EXPECT_EQ(click.at.y, 30);
    const auto& drag = std::get<ScenarioDrag>(steps[3].action);
    EXPECT_EQ(drag.from.y, 300);
    EXPECT_EQ(drag.to.y, -80);
    EXPECT_EQ(drag.seconds, 1.5);
    const auto& raw = std::get<ScenarioToken>(steps[4].action);
    EXPECT_TRUE(raw.raw);
    EXPECT_EQ(raw.token, 307u);
    // The sixteen digits are read as one hexadecimal number with the last digit lowest, so
    // 0000000000000001 is 1.
    EXPECT_EQ(raw.bytes, 1u);
    const auto& number = std::get<ScenarioToken>(steps[5].action);
    EXPECT_FALSE(number.raw);
    EXPECT_EQ(number.number, 16383.0);
    EXPECT_TRUE(std::get<ScenarioFailure>(steps[6].action).failed);
    EXPECT_FALSE(std::get<ScenarioFailure>(steps[7].action).failed);
}

TEST(Scenario, EndsWhenItsLastActionIsDone) {
    EXPECT_EQ(scenario_end_seconds(parse_scenario("", "none.txt")), 0.0);
    EXPECT_EQ(scenario_end_seconds(parse_scenario("3 click 1,1\n1 fail electrics\n", "a.txt")), 3.0);
    // A drag ends at its start plus its duration: here 2.5 + 1.5 ties with the click at 4, while
    // in the next case 2.5 + 2 = 4.5 outlasts a click that starts later than the drag. The end is
    // therefore not simply the last step's time.
    EXPECT_EQ(scenario_end_seconds(parse_scenario("4 click 1,1\n2.5 drag 80,300 -> 80,0 over 1.5\n", "a.txt")), 4.0);
    EXPECT_EQ(scenario_end_seconds(parse_scenario("2.5 drag 80,300 -> 80,0 over 2\n4 click 1,1\n", "a.txt")), 4.5);
    // A profile's times count from its line's time.
    EXPECT_EQ(scenario_end_seconds(parse_scenario("1 airspeed 0:0 10:345.7 15:0\n9 click 1,1\n", "a.txt")), 16.0);
    // A single speed has no duration, so the scenario ends at the line's own time.
    EXPECT_EQ(scenario_end_seconds(parse_scenario("6 airspeed 120\n", "a.txt")), 6.0);
}

TEST(Scenario, AWrongLineIsRefusedNamingItsFileAndLine) {
    // Each message is given as far as it matters, since only its beginning is compared. The "nan"
    // row needs a check of its own kind: NaN is not less than 0, so a test for negative times
    // alone would let it through. In the last row the comma ends the hexadecimal escape, leaving
    // one control character after the 3.
    const struct {
        const char* line;
        const char* said;
    } cases[] = {
        {"click 30,30", "gear.txt:2: time: expected seconds, at least 0, got: click"},
        {"-1 click 30,30", "gear.txt:2: time: expected seconds"},
        {"nan click 30,30", "gear.txt:2: time: expected seconds"},
        {"1", "gear.txt:2: expected an action after the time"},
        {"1 jump 3,3", "gear.txt:2: unknown action"},
        {"1 click 30", "gear.txt:2: click: expected X,Y, got: 30"},
        {"1 click 30,30 40,40", "gear.txt:2: expected click X,Y"},
        {"1 drag 80,300 80,0 over 1.5", "gear.txt:2: expected drag X,Y -> X,Y over SECONDS"},
        {"1 drag 80,300 -> 80,0 over 0", "gear.txt:2: drag: a held drag lasts more than 0 seconds"},
        {"1 drag 80,300 -> 80,0 in 2", "gear.txt:2: expected drag X,Y -> X,Y over SECONDS"},
        {"1 airspeed", "gear.txt:2: expected airspeed KNOTS"},
        {"1 airspeed 10:120 5:130", "gear.txt:2: airspeed: the profile's times go back at 5:130"},
        {"1 airspeed 0:fast", "gear.txt:2: airspeed: expected knots, got: fast"},
        {"1 airspeed 120 130", "gear.txt:2: expected airspeed KNOTS"},
        {"1 token 307 raw 01", "gear.txt:2: token: expected exactly 16 hex digits, got: 01"},
        {"1 token -3 5", "gear.txt:2: token: not a token number: -3"},
        {"1 token 332 lots", "gear.txt:2: token: not a number: lots"},
        {"1 fail engine", "gear.txt:2: unknown system (only electrics): engine"},
        {"1 click 3\x01,3", "gear.txt:2: a control character in the line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            parse_scenario(std::string("0 click 1,1\n") + c.line + "\n", "gear.txt");
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the whole test instead of one row.
            ADD_FAILURE() << "taken";
        } catch (const ScenarioError& error) {
            // rfind with start position 0 can match only at the beginning, so this asks whether
            // the message starts with the expected text.
            EXPECT_EQ(std::string(error.what()).rfind(c.said, 0), 0u) << error.what();
        }
    }
}

}  // namespace
