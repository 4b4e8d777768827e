// A scenario: timed actions for a run of gauges against the simulated aircraft, one a line
// of a plain text file:
//   1.0 click 30,30
//   2.5 drag 80,300 -> 80,0 over 1.5
//   0 airspeed 0:0 10:120 20:345 30:0      (or a fixed value: 0 airspeed 120)
//   4 token 307 raw 0000000000000001       (or a number: 4 token 332 16383)
//   6 fail electrics                       (and: 9 repair electrics)
// The first field is the time in seconds from the start of the run; "#" starts a comment.
// Points are the run's mouse coordinates: gauge pixels, or panel pixels for a panel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "aircraft/aircraft.h"
#include "base/error.h"
#include "base/text_fields.h"
#include "base/token_store.h"

namespace panelhost {

struct ScenarioClick {
    FieldPoint at;
};

// A held drag: the pointer moves evenly from `from` to `to` over `seconds`, the button down.
struct ScenarioDrag {
    FieldPoint from;
    FieldPoint to;
    double seconds;
};

struct ScenarioAirspeed {
    std::vector<AirspeedPoint> profile;  // times from the line's own time
};

using ScenarioToken = TokenGiven;

struct ScenarioFailure {
    bool failed;  // fail, or repair, the panel electrics
};

using ScenarioAction = std::variant<ScenarioClick, ScenarioDrag, ScenarioAirspeed, ScenarioToken, ScenarioFailure>;

// A visitor of an action made of one lambda per alternative: with std::visit, an action
// without its handler does not compile.
template <class... Handler>
struct ActionHandlers : Handler... {
    using Handler::operator()...;
};

struct ScenarioStep {
    double at_seconds;
    int line;
    ScenarioAction action;
};

// A scenario that cannot be read; the message names the file and line: "gear.txt:3: ...".
struct ScenarioError : HostError {
    using HostError::HostError;
};

// The steps in the order of their times, lines of the same time in the file's order.
// Throws ScenarioError.
std::vector<ScenarioStep> parse_scenario(std::string_view text, const std::string& file_name);
// The same of the file, read as an input file (base/input_file.h). Throws ScenarioError, and
// InputFileError for a file that cannot be read.
std::vector<ScenarioStep> read_scenario(const std::filesystem::path& path);

// When the last action is done: a held drag at its last point, an airspeed profile at its
// last point in time.
double scenario_end_seconds(const std::vector<ScenarioStep>& steps);

}  // namespace panelhost
