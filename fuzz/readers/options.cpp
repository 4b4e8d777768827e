// gaugehost's option parser on any arguments: the input split at its NUL bytes into the
// argument strings after the program's name. A bad argument is its one error type; any other
// exception escapes and is a finding.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    try {
        gaugehost::parse_options(arguments);
    } catch (const gaugehost::UsageError&) {
    }
    return 0;
}
