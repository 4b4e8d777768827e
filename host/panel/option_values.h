// The values of the options that gaugehost and gaugeview both take, read the one way for
// both: a bad value is refused with the same line, naming the option, in either program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/token_store.h"
#include "panel/option_reader.h"

namespace commandline {

// Throw UsageError naming `what` ("--updates", "--token N") and the text.
std::int64_t parse_integer(const std::string& text, const std::string& what);
double parse_number(const std::string& text, const std::string& what);

// --token N=VALUE: a 64-bit float; a number too large for one is taken as inf or -inf,
// which `warnings` gets a line about.
panelhost::TokenGiven parse_token_setting(const std::string& option, const std::string& value,
                                          std::vector<std::string>& warnings);
// --token-raw N=HEX16: the eight stored bytes.
panelhost::TokenGiven parse_token_raw_setting(const std::string& option, const std::string& value);
// --fail SYSTEM: only the panel electrics can fail.
void parse_failed_system(const std::string& value);
// --airspeed KNOTS: finite and not below 0.
double parse_airspeed(const std::string& value);

}  // namespace commandline
