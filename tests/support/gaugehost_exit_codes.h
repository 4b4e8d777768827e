// gaugehost's exit codes, as its --help lists them: what the tests expect of its runs.
#pragma once

#include <cstdint>

namespace gaugetest {

inline constexpr std::uint32_t exit_ok = 0;
inline constexpr std::uint32_t exit_bad_arguments = 1;
// The module cannot be loaded or lacks the gauge, or a panel.cfg line is wrong.
inline constexpr std::uint32_t exit_bad_module = 2;
// The module misused the host, or a file or standard output cannot be written.
inline constexpr std::uint32_t exit_run_failed = 3;
// --check: the panel.cfg has warnings and no errors.
inline constexpr std::uint32_t exit_only_warnings = 4;

}  // namespace gaugetest
