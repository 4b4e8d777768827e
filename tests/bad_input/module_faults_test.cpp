// Module code that faults: gaugehost catches the fault, names the call it happened in and
// where, ends with exit 3, and keeps standard output one JSON document that says so.
#include <gtest/gtest.h>

#include "arguments.h"
#include "child_process.h"
#include "report_json.h"

namespace {

constexpr std::uint32_t exit_run_failed = 3;

TEST(ModuleFaults, AFaultInAMouseFunctionIsCaughtAndReported) {
    const std::filesystem::path module =
        std::filesystem::path(gaugetest::argument(3, "the malformed fixtures' folder")) / "faulting_mouse_function.gau";
    const gaugetest::ProgramRun run =
        gaugetest::run_program(gaugetest::argument(2, "gaugehost.exe"), {module.string(), "--click", "2,2", "--json"});
    EXPECT_EQ(run.exit_code, exit_run_failed) << run.err;
    const std::string fault = "module faulted in mouse function at 0x";
    EXPECT_EQ(run.err.substr(0, 11 + fault.size()), "gaugehost: " + fault) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    const std::string reported = gaugetest::parse_json(run.out)["error"].get<std::string>();
    EXPECT_EQ(reported.substr(0, fault.size()), fault);
    EXPECT_NE(run.err.find(reported), std::string::npos) << "the report says what the error line says";
}

}  // namespace
