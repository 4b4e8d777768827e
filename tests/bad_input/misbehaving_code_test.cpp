// Module code that misbehaves, one gauge of the misbehaving fixture each, run by gaugehost:
// it never hangs, tells the cause, keeps standard output one JSON document with the error
// in it, and ends with the exit code of the table. What the host set right and went on from
// is warned of, once however often the module does it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "gaugehost_exit_codes.h"
#include "inputs.h"
#include "report_json.h"
#include "scratch_folder.h"

namespace {

using gaugetest::exit_ok;
using gaugetest::exit_run_failed;

// Far beyond the watchdog's 0.5 s, and its as long again: a run that takes this long hung.
constexpr std::uint32_t hung_ms = 60000;
// The time limit of the runs that hang; the others keep the default, far longer than any
// of their calls takes on a busy machine.
const std::vector<std::string> hung = {"--module-time-limit", "0.5"};

struct Case {
    const char* gauge;
    std::uint32_t exit_code;
    // What stderr tells, in these parts in this order (the addresses between them vary).
    std::vector<std::string> told;
    std::vector<std::string> arguments = {};  // beyond the gauge, three updates and --json
    const char* module = "misbehaving_gauges";
};

const Case cases[] = {
    {"sound", exit_ok, {}},
    {"hang_update", exit_run_failed, {"gaugehost: module hung in hang_update update for 0.5 s\n"}, hung},
    {"hang_mouse",
     exit_run_failed,
     {"gaugehost: module hung in hang_mouse mouse function for 0.5 s\n"},
     {"--module-time-limit", "0.5", "--click", "1,1"}},
    // Sleeps in steps: taken back as it comes back from one.
    {"hang_sleeping", exit_run_failed, {"gaugehost: module hung in hang_sleeping update for 0.5 s\n"}, hung},
    {"hang_blocked",
     exit_run_failed,
     {"gaugehost: module hung in hang_blocked update for 0.5 s, in a system call it has not come back from; "
      "the run ends here\n"},
     hung},
    {"hang_deinit",
     exit_run_failed,
     {"gaugehost: module hung in ", "misbehaving_gauges.gau module deinit for 0.5 s\n"},
     hung},
    {"hang_unload",
     exit_run_failed,
     {"gaugehost: module hung in ",
      "misbehaving_gauges.gau DllMain at unload for 0.5 s, holding the system's module loader; the run ends here\n"},
     hung},
    {nullptr,
     exit_run_failed,
     {"gaugehost: module hung in ",
      "hang_in_dllmain.gau DllMain at load for 0.5 s, holding the system's module loader; the run ends here\n"},
     hung,
     "hang_in_dllmain"},
    {"df_set",
     exit_ok,
     {"gaugehost: warning: ",
      "misbehaving_gauges.gau: df_set update returned with the direction flag set; the host set it back\n"}},
    {"x87_cw",
     exit_ok,
     {"gaugehost: warning: ", "x87_cw update changed the x87 control word, ", " to 0x7f; the host set it back\n"}},
    {"mxcsr", exit_ok, {"gaugehost: warning: ", "mxcsr update changed MXCSR, ", " to 0x7f80; the host set it back\n"}},
    {"bad_pop",
     exit_run_failed,
     {"gaugehost: bad_pop update: element_list_update: icon (bitmap 0x1000) update callback: returned popping 0 bytes of "
      "arguments, where a __stdcall function pops its 4\n"}},
    {"cxx_throw", exit_run_failed, {"gaugehost: module raised a C++ exception in cxx_throw update\n"}},
    {"deep_recursion_1k", exit_run_failed, {"gaugehost: module overflowed the stack in deep_recursion_1k update at 0x"}},
    // Frames that step over a page of guard: the stack's floor catches them too.
    {"deep_recursion_6k", exit_run_failed, {"gaugehost: module overflowed the stack in deep_recursion_6k update at 0x"}},
    {"deep_recursion_8k", exit_run_failed, {"gaugehost: module overflowed the stack in deep_recursion_8k update at 0x"}},
    {"deep_recursion_12k", exit_run_failed, {"gaugehost: module overflowed the stack in deep_recursion_12k update at 0x"}},
    {"deep_recursion_64k", exit_run_failed, {"gaugehost: module overflowed the stack in deep_recursion_64k update at 0x"}},
    {"deep_recursion_200k", exit_run_failed, {"gaugehost: module overflowed the stack in deep_recursion_200k update at 0x"}},
    {"thread_fault",
     exit_run_failed,
     {"gaugehost: module faulted on a thread other than the host's, at 0x", "; the run ends here\n"}},
    {"service_from_thread",
     exit_run_failed,
     {"gaugehost: module called trigger_key_event from a thread of its own; the run ends here\n"}},
    {"thread_left",
     exit_ok,
     {"gaugehost: warning: ", "misbehaving_gauges.gau: left 1 thread running at unload; the host ended it\n"}},
    {"exit_process",
     exit_run_failed,
     {"gaugehost: exit_process update: called ExitProcess(7), which would have ended the host\n"}},
    {"exit_thread",
     exit_run_failed,
     {"gaugehost: exit_thread update: called ExitThread(7), which would have ended the host\n"}},
    {"terminate_process",
     exit_run_failed,
     {"gaugehost: terminate_process update: called TerminateProcess(7), which would have ended the host\n"}},
    // ExitProcess looked up by name, past the import the host holds back.
    {"exit_by_name",
     exit_run_failed,
     {"gaugehost: module ended the process in exit_by_name update; the run ends here\n"}},
    {"write_services",
     exit_run_failed,
     {"gaugehost: module faulted in write_services update at 0x",
      ", writing into its services table, which is read-only\n"}},
    {"kill_in_update",
     exit_run_failed,
     {"gaugehost: kill_in_update update: element_list_update: icon (bitmap 0x1000) update callback: element_list_kill: "
      "kill from an element's callback, while the tree updates\n"}},
    {"install_in_update",
     exit_run_failed,
     {"gaugehost: install_in_update update: element_list_update: icon (bitmap 0x1000) update callback: "
      "element_list_install: install from an element's callback, while the tree updates\n"}},
    // The callback raised the icon's count of images past the one installed.
    {"icon_count",
     exit_run_failed,
     {"gaugehost: icon_count update: element_list_update: icon (bitmap 0x1000): update callback chose image 3 of 1\n"}},
    // An icon's image is its callback's value truncated toward zero: -0.5 and 0.999 both
    // choose the one image installed, neither floored to -1 nor rounded to 1.
    {"icon_just_below_zero", exit_ok, {}},
    {"icon_just_below_one", exit_ok, {}},

};

// Where the parts stand in the text, in order; npos for the first missing.
std::size_t told_in(const std::string& text, const std::vector<std::string>& parts) {
    std::size_t at = 0;
    for (const std::string& part : parts) {
        at = text.find(part, at);
        if (at == std::string::npos) return at;
        at += part.size();
    }
    return at;
}

gaugetest::ProgramRun run_gaugehost(const std::vector<std::string>& arguments) {
    return gaugetest::run_program(bad_input::gaugehost(), arguments, hung_ms);
}

TEST(MisbehavingCode, IsToldForItsCauseAndTheRunEndsAsTheTableSays) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gauge ? c.gauge : c.module);
        std::vector<std::string> arguments = {bad_input::fixture_path(c.module).string(), "--updates", "3", "--json"};
        if (c.gauge) arguments.insert(arguments.end(), {"--gauge", c.gauge});
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const gaugetest::ProgramRun run = run_gaugehost(arguments);
        ASSERT_NE(run.exit_code, gaugetest::timed_out) << "hung: " << run.err;
        EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
        if (c.told.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(told_in(run.err, c.told), std::string::npos) << run.err;
            const std::size_t first = run.err.find(c.told.front());
            EXPECT_EQ(run.err.find(c.told.front(), first + 1), std::string::npos) << "told once: " << run.err;
        }
        gaugetest::Json report;
        ASSERT_NO_THROW(report = gaugetest::parse_json(run.out)) << run.out;
        if (c.exit_code == exit_ok) {
            EXPECT_FALSE(report.contains("error")) << run.out;
        } else {
            ASSERT_TRUE(report.contains("error")) << run.out;
            EXPECT_EQ("gaugehost: " + report["error"].get<std::string>() + "\n", run.err) << "the report says what stderr says";
        }
    }
}

// A drag held over an area whose mouse function installs the area list afresh at every
// point: the area the drag holds is gone with the old list, so the drag ends there; the host
// reads nothing of the list it released.
TEST(MisbehavingCode, ADragLetsGoOfAnAreaListInstalledAfreshUnderIt) {
    const gaugetest::ScratchFolder folder("reinstalled_areas");
    const std::filesystem::path scenario = folder.path() / "drag.txt";
    std::ofstream(scenario) << "0 drag 1,1 -> 1,1 over 1\n";
    const gaugetest::ProgramRun run =
        run_gaugehost({bad_input::fixture_path("misbehaving_gauges").string(), "--gauge", "reinstall_mouse_in_drag",
                       "--scenario", scenario.string(), "--seconds", "1", "--json"});
    ASSERT_EQ(run.exit_code, exit_ok) << run.err;
    const gaugetest::Json events = gaugetest::parse_json(run.out)["key_events"];
    ASSERT_EQ(events.size(), 1u) << "the mouse function was called once, at the drag's first point: " << events;
    EXPECT_EQ(events[0]["event"], "0x11000");
}

// Nothing of a batch line reaches the next: the thread a module left running is ended before
// its code is unloaded (it wakes every millisecond, and would run on into unmapped code while
// the next line runs), and the machine state it changed is set back.
TEST(MisbehavingCode, NothingOfABatchLineReachesTheNext) {
    const gaugetest::ScratchFolder folder("misbehaving_batch");
    const std::filesystem::path batch = folder.path() / "batch.txt";
    const std::string module = bad_input::fixture_path("misbehaving_gauges").string();
    std::ofstream(batch) << module << " --gauge thread_left --updates 1\n"
                         << module << " --gauge x87_cw --updates 1\n"
                         << module << " --gauge sound --updates 100 --json\n";
    const gaugetest::ProgramRun run = run_gaugehost({"--batch", batch.string()});
    ASSERT_EQ(run.exit_code, exit_ok) << run.err;
    EXPECT_NE(told_in(run.err, {"left 1 thread running at unload; the host ended it\n", "x87_cw update changed"}),
              std::string::npos)
        << run.err;
    const std::size_t last_run = run.out.rfind('\x1e');
    ASSERT_NE(last_run, std::string::npos);
    EXPECT_NO_THROW(gaugetest::parse_json(run.out.substr(last_run + 1))) << run.out;
}

}  // namespace
