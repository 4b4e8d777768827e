// Scenario steps written as a file's lines: each line as a person reads it, and read back by
// the scenario reader to the same step, times and values to the last bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "scenario/scenario.h"
#include "scenario/scenario_writer.h"

namespace {

using namespace panelhost;

// Whether two actions are the same, each number bit for bit (a NaN token value too).
bool same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
// Coordinates are compared directly; only the floating-point members need the bitwise comparison.
bool same(FieldPoint a, FieldPoint b) { return a.x == b.x && a.y == b.y; }
// Compares two actions of any kind. The index check comes first, so that each `std::get` on `b`
// below names the kind `b` really holds and cannot throw.
bool same(const ScenarioAction& a, const ScenarioAction& b) {
    if (a.index() != b.index()) return false;
    if (const auto* click = std::get_if<ScenarioClick>(&a)) return same(click->at, std::get<ScenarioClick>(b).at);
    if (const auto* drag = std::get_if<ScenarioDrag>(&a)) {
        const ScenarioDrag& other = std::get<ScenarioDrag>(b);
        return same(drag->from, other.from) && same(drag->to, other.to) && same(drag->seconds, other.seconds);
    }
    if (const auto* airspeed = std::get_if<ScenarioAirspeed>(&a)) {
        const std::vector<AirspeedPoint>& other = std::get<ScenarioAirspeed>(b).profile;
        // Sizes are settled before the loop, which indexes both profiles by the same `i`.
        if (airspeed->profile.size() != other.size()) return false;
        for (std::size_t i = 0; i < other.size(); ++i) {
            if (!same(airspeed->profile[i].seconds, other[i].seconds) || !same(airspeed->profile[i].knots, other[i].knots)) {
                return false;
            }
        }
        return true;
    }
    if (const auto* token = std::get_if<ScenarioToken>(&a)) {
        const ScenarioToken& other = std::get<ScenarioToken>(b);
        // A token carries its value either as raw bytes or as a number, and `raw` says which. The
        // member not in use is left out, so a difference there does not count.
        return token->token == other.token && token->raw == other.raw &&
               (token->raw ? token->bytes == other.bytes : same(token->number, other.number));
    }
    // Reached by whatever kind the branches above did not take. Another kind of action would need
    // its own branch, or `std::get` would throw here.
    return std::get<ScenarioFailure>(a).failed == std::get<ScenarioFailure>(b).failed;
}

TEST(ScenarioWriter, EachStepIsWrittenAsItsLineAndReadBackTheSame) {
    // Steps beside the exact text expected for them. Numbers take a short form that still reads
    // back to the same bits, so 7.0 / 18 needs sixteen digits while 1e-4 becomes 0.0001. A profile
    // of one point at 0 s is written as a bare speed, "120"; a point at 2 s keeps its time,
    // "2:120". Two points at 10 s form a step, and both must be written, in order.
    const struct {
        ScenarioStep step;
        const char* line;
    } cases[] = {
        {{.at_seconds = 0.5, .line = 0, .action = ScenarioClick{.at = {30, 30}}}, "0.5 click 30,30"},
        {{.at_seconds = 0, .line = 0, .action = ScenarioClick{.at = {-4, 70000}}}, "0 click -4,70000"},
        {{.at_seconds = 2.5, .line = 0, .action = ScenarioDrag{.from = {80, 300}, .to = {80, -80}, .seconds = 1.5}},
         "2.5 drag 80,300 -> 80,-80 over 1.5"},
        // A frame's time at 18 a second and a drag over a frame, to the last bit.
        {{.at_seconds = 7.0 / 18, .line = 0, .action = ScenarioDrag{.from = {1, 2}, .to = {3, 4}, .seconds = 1.0 / 18}},
         "0.3888888888888889 drag 1,2 -> 3,4 over 0.05555555555555555"},
        {{.at_seconds = 0, .line = 0, .action = ScenarioAirspeed{.profile = {{.seconds = 0, .knots = 120}}}},
         "0 airspeed 120"},
        {{.at_seconds = 3, .line = 0, .action = ScenarioAirspeed{.profile = {{.seconds = 2, .knots = 120}}}},
         "3 airspeed 2:120"},
        {{.at_seconds = 0,
          .line = 0,
          .action = ScenarioAirspeed{.profile = {{.seconds = 0, .knots = 0}, {.seconds = 10, .knots = 345.7}, {.seconds = 10, .knots = 0}}}},
         "0 airspeed 0:0 10:345.7 10:0"},
        {{.at_seconds = 4, .line = 0, .action = ScenarioToken{.token = 332, .raw = false, .number = 16383.5, .bytes = 0}},
         "4 token 332 16383.5"},
        {{.at_seconds = 4, .line = 0, .action = ScenarioToken{.token = 128, .raw = false, .number = -1e300, .bytes = 0}},
         "4 token 128 -1e+300"},
        {{.at_seconds = 4, .line = 0, .action = ScenarioToken{.token = 61, .raw = false, .number = NAN, .bytes = 0}},
         "4 token 61 nan"},
        {{.at_seconds = 4, .line = 0, .action = ScenarioToken{.token = 4294967295u, .raw = false, .number = -INFINITY, .bytes = 0}},
         "4 token 4294967295 -inf"},
        {{.at_seconds = 4, .line = 0, .action = ScenarioToken{.token = 307, .raw = true, .number = 0, .bytes = 0x3FF0000000000001}},
         "4 token 307 raw 3FF0000000000001"},
        {{.at_seconds = 6, .line = 0, .action = ScenarioFailure{.failed = true}}, "6 fail electrics"},
        {{.at_seconds = 1e-4, .line = 0, .action = ScenarioFailure{.failed = false}}, "0.0001 repair electrics"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(scenario_line(c.step), c.line);
        const std::vector<ScenarioStep> read = parse_scenario(scenario_text({"written"}, {c.step}), "written.txt");
        // Stops the test if the count is wrong, since `read[0]` would not exist for an empty
        // result.
        ASSERT_EQ(read.size(), 1u);
        EXPECT_TRUE(same(read[0].at_seconds, c.step.at_seconds)) << read[0].at_seconds;
        EXPECT_EQ(read[0].line, 2) << "after the comment";
        EXPECT_TRUE(same(read[0].action, c.step.action));
    }
}

TEST(ScenarioWriter, CommentsComeFirstAndTheStepsKeepTheirOrder) {
    // Two steps share second 1 and differ in kind, so swapping steps of equal time would show both
    // in the text and in what is read back.
    const std::vector<ScenarioStep> steps = {
        {.at_seconds = 1, .line = 0, .action = ScenarioClick{.at = {1, 1}}},
        {.at_seconds = 1, .line = 0, .action = ScenarioFailure{.failed = true}},
        {.at_seconds = 2, .line = 0, .action = ScenarioClick{.at = {2, 2}}},
    };
    // The second comment already begins with "#". It gets the prefix like any other, giving "# #
    // drawn at night", so the given text is kept whole.
    const std::string text = scenario_text({"from gaugeview", "# drawn at night"}, steps);
    EXPECT_EQ(text, "# from gaugeview\n# # drawn at night\n1 click 1,1\n1 fail electrics\n2 click 2,2\n");
    const std::vector<ScenarioStep> read = parse_scenario(text, "written.txt");
    // Five lines go in and three steps come out: the comments must not count as steps. The loop
    // below also relies on the sizes being equal.
    ASSERT_EQ(read.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_TRUE(same(read[i].action, steps[i].action)) << "step " << i;
}

}  // namespace
