// A program of the build run as a child process, for the tests of command-line tools: its
// exit code and what it wrote to standard output and standard error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gaugetest {

// Its standard output and error with plain "\n" line ends: a program's streams are in text
// mode, which ends lines in CR LF; and its standard output as written, for a program that
// writes a file's bytes there (gaugehost's edited panel.cfg).
struct ProgramRun {
    std::uint32_t exit_code;
    std::string out;
    std::string err;
    std::string out_bytes;
};

// The exit code of a run that outlasted its time and was ended.
inline constexpr std::uint32_t timed_out = 0xFFFFFFFF;
// The time a run may take when it may take any (INFINITE).
inline constexpr std::uint32_t no_timeout = 0xFFFFFFFF;

// Where the program's standard output goes: to a file that is read back, or to a file open
// for reading only, where every write fails as on a full disk (its output is then empty).
enum class StandardOutput { captured, refusing_writes };

// Runs the program with the arguments (UTF-8), each quoted, and waits for it to end, or for
// `timeout_ms` and then ends it (exit code timed_out). Throws std::runtime_error when it
// cannot be started.
ProgramRun run_program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       std::uint32_t timeout_ms = no_timeout,
                       StandardOutput output = StandardOutput::captured);

}  // namespace gaugetest
