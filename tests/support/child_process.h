// A program of the build run as a child process, for the tests of command-line tools: its
// exit code and what it wrote to standard output and standard error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gaugetest {

struct ProgramRun {
    std::uint32_t exit_code;
    std::string out;
    std::string err;
};

// Runs the program with the arguments, each quoted, and waits for it to end. Throws
// std::runtime_error when it cannot be started.
ProgramRun run_program(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace gaugetest
