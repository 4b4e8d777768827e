// The gauges' closed loop on the command line: scenarios run against the simulated aircraft,
// the clock's frames moving the gauges, a held drag reaching its lever wherever the pointer
// goes, and the needle turning from its rest by its largest turn per update.
#include <gtest/gtest.h>

#include "report_json.h"
#include "tool_runs.h"

namespace {

using gaugetest::Json;
using module_tools::gaugehost;

// The run's report, after a run that must succeed.
Json report_of(const std::vector<std::string>& arguments) {
    const gaugetest::ProgramRun run = gaugehost(arguments);
    // EXPECT, because an ASSERT can't be used in a function that returns a value; a failed run is
    // recorded and its output is still parsed.
    EXPECT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
    return gaugetest::parse_json(run.out);
}

// Returns the path as text, ready to follow --scenario. The name is fixed because the last test
// expects "scenario.txt" in the error message; a second call with the same folder replaces the
// file.
std::string scenario_file(const module_tools::ScratchFolder& folder, const std::string& text) {
    const std::filesystem::path path = folder.path() / "scenario.txt";
    module_tools::write_file(path, text);
    return path.string();
}

// The result refers into the report, so the report must outlive it. A missing gauge throws, which
// fails the test with the name instead of leaving nothing to refer to.
const Json& gauge_named(const Json& report, const std::string& name) {
    for (const Json& gauge : report["gauges"]) {
        if (gauge["gauge"] == name) return gauge;
    }
    throw std::runtime_error("no gauge " + name + " in the report");
}

// The element tree is flattened first, so elements nested below others are found as well.
std::vector<Json> elements_of_kind(const Json& gauge, const char* kind) {
    return gaugetest::with_field(gaugetest::flattened(gauge["elements"]), "kind", kind);
}

// Follows one click all the way round: the lamps' mouse area sends the event, the aircraft toggles
// its handle, the leg tokens change over the following frames, and the lamps and the handle are
// drawn from the new state. Six seconds are 108 frames at 18 a second, enough for the gear to
// lock.
TEST(ClosedLoop, AClickOnTheGearLampsLowersTheGearOverSeconds) {
    module_tools::ScratchFolder folder("gear_cycle");
    // The lamps lie at (520, 10) of the example panel, the handle at (540, 100).
    const Json report = report_of({"--panel", module_tools::example_panel().string(), "--gauges",
                                   module_tools::gauges_folder().string(), "--scenario",
                                   scenario_file(folder, "0.5 click 550,40\n"), "--seconds", "6", "--json"});
    const Json& events = report["timeline"]["key_events"];
    ASSERT_EQ(events.size(), 1u) << events;
    EXPECT_EQ(events[0]["key_event"]["event"], "0x10022");
    EXPECT_EQ(events[0]["effect"], "gear handle toggled");
    EXPECT_EQ(events[0]["frame"], 9) << "0.5 s at 18 frames a second";
    EXPECT_EQ(report["aircraft"]["gear_handle"], "down");

    // Each leg passes through values between up and down before it locks down.
    for (const int leg : {332, 333, 334}) {
        SCOPED_TRACE("leg " + std::to_string(leg));
        std::vector<double> values;
        for (const Json& change : report["timeline"]["tokens"]) {
            if (change["token"] == leg) values.push_back(change["value"]);
        }
        // At least three changes are needed for a first, a next-to-last and a last value that are
        // all distinct entries. The assertion also guards the index size() - 2 below.
        ASSERT_GE(values.size(), 3u);
        EXPECT_GT(values.front(), 0.0);
        EXPECT_LT(values[values.size() - 2], 16383.0) << "in transit before the last frame that moved it";
        EXPECT_EQ(values.back(), 16383.0);
    }
    const std::vector<Json> lamps = elements_of_kind(gauge_named(report, "wheellamps"), "icon");
    ASSERT_EQ(lamps.size(), 3u);
    for (const Json& lamp : lamps) EXPECT_EQ(lamp["state"]["image"], 0) << "green: " << lamp;
    const std::vector<Json> handle = elements_of_kind(gauge_named(report, "wheelhandle"), "icon");
    ASSERT_EQ(handle.size(), 1u);
    EXPECT_EQ(handle[0]["state"]["image"], 1) << "the knob down";
}

// The drag ends at row 398, which is 318 + 80, so the pointer leaves the gauge while the button is
// held. The lever must keep following and reach -4096, the reverse end of its range.
TEST(ClosedLoop, AHeldDragBelowTheGaugeTakesThePowerLeverIntoReverse) {
    module_tools::ScratchFolder folder("reverse");
    // From the top of the power column to 80 pixels below the 318-pixel gauge.
    const Json report = report_of({module_tools::module_path("powerquad").string(), "--scenario",
                                   scenario_file(folder, "0.2 drag 80,0 -> 80,398 over 1.5\n"), "--json"});
    const Json& events = report["timeline"]["key_events"];
    // 1.5 seconds are 27 frames at 18 a second; the test asks for only 10 events. It also makes
    // front() and back() below valid.
    ASSERT_GE(events.size(), 10u) << "every frame of the drag reaches the lever";
    EXPECT_EQ(events.front()["key_event"]["value"], 16384) << "the column's top";
    for (const Json& event : events) EXPECT_EQ(event["key_event"]["event"], "0x1011c");
    EXPECT_EQ(events.back()["key_event"]["value"], -4096);
    EXPECT_EQ(report["aircraft"]["power_lever"], -4096.0);
    const std::vector<Json> sliders = elements_of_kind(report["gauges"][0], "slider");
    ASSERT_EQ(sliders.size(), 3u);
    // The slider reads back the aircraft's lever value, which closes the loop from pointer to
    // drawing. 192 + 41.5 is 233.5, drawn at row 234.
    EXPECT_EQ(sliders[0]["state"]["y_value"], -4096.0);
    EXPECT_EQ(sliders[0]["state"]["top_left_drawn_px"]["y"], 234) << "41.5 pixels below its rest at 192";
}

// Each lever's travel in the simulated aircraft, met through its column: a held drag past the
// gauge's top or bottom stops the lever at that end of its travel.
TEST(ClosedLoop, ADragPastTheGaugeStopsEachLeverAtTheEndOfItsTravel) {
    const struct {
        const char* lever;
        const char* drag;
        double end;
    } cases[] = {
        {"power_lever", "0.2 drag 80,0 -> 80,398 over 1", -4096.0},
        {"power_lever", "0.2 drag 80,300 -> 80,-80 over 1", 16384.0},
        {"prop_lever", "0.2 drag 180,0 -> 180,398 over 1", 0.0},
        {"prop_lever", "0.2 drag 180,300 -> 180,-80 over 1", 16384.0},
        {"condition_lever", "0.2 drag 255,0 -> 255,398 over 1", 0.0},
        {"condition_lever", "0.2 drag 255,300 -> 255,-80 over 1", 16384.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lever) + ": " + c.drag);
        module_tools::ScratchFolder folder("lever_travel");
        const Json report = report_of({module_tools::module_path("powerquad").string(), "--scenario",
                                       scenario_file(folder, std::string(c.drag) + "\n"), "--json"});
        EXPECT_EQ(report["aircraft"][c.lever], c.end);
    }
}

// The needle rests at 0 and settles somewhere between 250 and 340 degrees, so the shorter way is
// downwards through 0: one update gives 0 - 6 = 354, two give 348.
TEST(ClosedLoop, TheNeedleTurnsFromItsRestByItsLargestTurnPerUpdate) {
    // A negative angle marks the settled case, which is checked against a range instead of an
    // exact angle.
    const struct {
        const char* updates;  // null: the default, until settled
        double degrees;
    } cases[] = {{"1", 354.0}, {"2", 348.0}, {nullptr, -1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.updates ? c.updates : "default");
        std::vector<std::string> arguments{module_tools::module_path("speeddial").string(), "--token", "61=300", "--json"};
        // With no count given, --updates is left out altogether, so that the default is what runs.
        if (c.updates) arguments.insert(arguments.end(), {"--updates", c.updates});
        const Json report = report_of(arguments);
        const std::vector<Json> needles = elements_of_kind(report["gauges"][0], "needle");
        ASSERT_EQ(needles.size(), 1u);
        const double degrees = needles[0]["state"]["degrees"];
        if (c.degrees >= 0.0) {
            EXPECT_EQ(degrees, c.degrees) << "6 degrees a frame from its rest at 0, the shorter way";
        } else {
            EXPECT_GT(degrees, 250.0) << "settled at 300 knots";
            EXPECT_LT(degrees, 340.0);
        }
    }
}

// The first line is valid, so the 2 in the message shows that lines are counted. A bad scenario
// ends with exit_bad_arguments, unlike a bad panel.cfg, which ends with exit_bad_module.
TEST(ClosedLoop, AWrongScenarioLineIsRefusedNamingItsFileAndLine) {
    module_tools::ScratchFolder folder("wrong_scenario");
    const gaugetest::ProgramRun run = gaugehost({module_tools::module_path("wheellamps").string(), "--scenario",
                                                 scenario_file(folder, "0.5 click 30,30\n1 jump 3,3\n")});
    EXPECT_EQ(run.exit_code, module_tools::exit_bad_arguments);
    EXPECT_EQ(run.err.rfind("gaugehost: scenario.txt:2: unknown action", 0), 0u) << run.err;
}

// --airspeed holds token 61 from the first frame as a scenario's "0 airspeed" line does: the
// same token changes at the same frames, and the same needle at the end.
TEST(ClosedLoop, TheAirspeedOptionIsAScenariosAirspeedAtTheStart) {
    module_tools::ScratchFolder folder("airspeed_option");
    const std::vector<std::string> run = {"--panel", module_tools::example_panel().string(), "--gauges",
                                          module_tools::gauges_folder().string(), "--seconds", "2", "--json"};
    std::vector<std::string> held = run;
    held.insert(held.end(), {"--airspeed", "120"});
    std::vector<std::string> scenario = run;
    scenario.insert(scenario.end(), {"--scenario", scenario_file(folder, "0 airspeed 120\n")});
    const Json by_option = report_of(held);
    const Json by_scenario = report_of(scenario);

    const Json& tokens = by_option["timeline"]["tokens"];
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens[0]["frame"], 0);
    EXPECT_EQ(tokens[0]["token"], 61);
    EXPECT_EQ(tokens[0]["value"], 120.0);
    EXPECT_EQ(tokens, by_scenario["timeline"]["tokens"]);
    const auto needle = [](const Json& report) {
        return elements_of_kind(gauge_named(report, "speeddial"), "needle").at(0)["state"];
    };
    EXPECT_EQ(needle(by_option), needle(by_scenario));
}

}  // namespace
