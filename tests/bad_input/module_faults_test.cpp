// Module code that faults: gaugehost catches the fault, names the call it happened in and
// where, ends with exit 3, and keeps standard output one JSON document that says so; and
// --list keeps a fault in one module from the others.
#include <gtest/gtest.h>

#include <cstddef>

#include "child_process.h"
#include "gaugehost_exit_codes.h"
#include "host_records.h"
#include "inputs.h"
#include "patched_module.h"
#include "report_json.h"

namespace {

using gaugetest::exit_run_failed;

TEST(ModuleFaults, AFaultInAMouseFunctionIsCaughtAndReported) {
    const std::filesystem::path module = bad_input::fixture_path("faulting_mouse_function");
    const gaugetest::ProgramRun run =
        gaugetest::run_program(bad_input::gaugehost(), {module.string(), "--click", "2,2", "--json"});
    EXPECT_EQ(run.exit_code, exit_run_failed) << run.err;
    const std::string fault = "module faulted in malformed mouse function at 0x";
    EXPECT_EQ(run.err.substr(0, 11 + fault.size()), "gaugehost: " + fault) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    const std::string reported = gaugetest::parse_json(run.out)["error"].get<std::string>();
    EXPECT_EQ(reported.substr(0, fault.size()), fault);
    EXPECT_NE(run.err.find(reported), std::string::npos) << "the report says what the error line says";
}

}  // namespace

// powerquad whose init routine lies at an address where nothing is mapped, beside wheellamps
// as built: --list loads each in a child of its own, so the fault is listed as the first
// module's error and the second is listed whole.
TEST(ModuleFaults, AModuleThatFaultsAsItLoadsLeavesTheRestOfTheListing) {
    bad_input::PatchedModule faulting(bad_input::powerquad());
    faulting.set_word(faulting.export_address("Linkage") + offsetof(GAUGESLINKAGE, module_init), 0x10);
    const gaugetest::ScratchFolder scratch("faulting_init");
    faulting.write(scratch);
    const std::filesystem::path& folder = scratch.path();
    std::filesystem::copy_file(bad_input::built_module("wheellamps"), folder / "wheellamps.gau");
    const gaugetest::ProgramRun run = gaugetest::run_program(bad_input::gaugehost(), {"--list", folder.string(), "--json"});
    EXPECT_EQ(run.exit_code, 0u) << run.err;
    EXPECT_EQ(run.err, "");
    const gaugetest::Json files = gaugetest::parse_json(run.out)["files"];
    ASSERT_EQ(files.size(), 2u) << run.out;
    EXPECT_EQ(files[0]["file"], "powerquad.gau");
    EXPECT_NE(files[0]["not_a_gauge_module"].get<std::string>().find("module faulted in"), std::string::npos) << run.out;
    EXPECT_EQ(files[1]["file"], "wheellamps.gau");
    EXPECT_EQ(files[1]["gauges"][0]["name"], "wheellamps") << run.out;
}
