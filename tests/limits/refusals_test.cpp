// gaugehost's caps on what it is given (input files, a run's length, a window's pixels, a
// recording's limit), each refused with its one line and exit code before anything runs, and what it cuts short told: the journal past its cap in a --json report,
// the recording at its limit, the summary's key events past those it lists.
#include <gtest/gtest.h>

#include "child_process.h"
#include "file_contents.h"
#include "gaugehost_exit_codes.h"
#include "limits_programs.h"
#include "png_chunks.h"
#include "report_json.h"
#include "scratch_folder.h"

namespace {

using gaugetest::file_bytes;
using gaugetest::ProgramRun;
using gaugetest::write_file;
using limits::gaugehost;

// The module's path as text, ready for gaugehost's argument lists, which hold strings.
std::string lamps() { return limits::module_path("wheellamps").string(); }

// Writes the input files first, then runs gaugehost once for each row of the table and compares
// the whole of standard error with the line expected. Two scenarios stand on either side of the
// size cap, so the cap is tested from both sides: one a few bytes over is refused, one exactly at
// it runs.
TEST(Caps, EachRefusalNamesItsCapBeforeAnythingRuns) {
    gaugetest::ScratchFolder folder("caps");
    const std::filesystem::path big = folder.path() / "big.txt";
    // A comment line past the 16 MB an input file may hold.
    write_file(big, "0 click 30,30\n#" + std::string(16 << 20, '-') + "\n");
    const std::filesystem::path within = folder.path() / "within.txt";
    // Exactly at the cap: 14 bytes of click line, the '#', 16777200 dashes and the line end come
    // to 16777216, which is 16 MB. The file above has 16 dashes more and is refused.
    write_file(within, "0 click 30,30\n#" + std::string((16 << 20) - 16, '-') + "\n");
    const std::filesystem::path a_folder = folder.path() / "a folder";
    std::filesystem::create_directory(a_folder);
    const std::filesystem::path endless = folder.path() / "endless.txt";
    // With no --seconds the run lasts 5 s past the scenario's end, so this drag asks for
    // 1000000005 s, as the refusal says.
    write_file(endless, "0 drag 30,30 -> 30,40 over 1e9\n");
    const std::filesystem::path past_an_hour = folder.path() / "past_an_hour.txt";
    // The run would end at 3595.5 + 5 = 3600.5 s. At 1000 frames a second that is 3600500 frames,
    // 500 past the cap, while at the default 18 it would be only 64809; the row therefore needs
    // its --rate.
    write_file(past_an_hour, "3595.5 click 30,30\n");
    // Named by each row with a recording limit and by no other, so one check after the loop covers
    // them all.
    const std::filesystem::path recorded = folder.path() / "recorded.png";
    // A window a pixel taller than the largest the host draws; its modules are never looked for.
    const std::filesystem::path wide_panel = folder.path() / "panel.cfg";
    // 8192 x 4097 is 33562624 pixels, one row of 8192 more than the 33554432 allowed. With no
    // background the size in mm is taken as pixels one for one.
    write_file(wide_panel, "[Window00]\nsize_mm=8192,4097\ngauge00=wheellamps!wheellamps, 0, 0\n");

    // The last row's limit is 2^34 G, which with G as 2^30 is 2^64, one more than 64 bits hold; a
    // product that wrapped round would come out as 0.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        // A panel.cfg that cannot be used ends with the code for a bad module, while a scenario,
        // batch file or option ends with the code for bad arguments, even where the line said is
        // the same.
        std::uint32_t exit_code;
        std::string said;  // the whole line after "gaugehost: "; empty: the run succeeds
    } cases[] = {
        {"a scenario past 16 MB", {lamps(), "--scenario", big.string()}, gaugetest::exit_bad_arguments,
         big.string() + ": more than 16 MB, the most an input file may hold"},
        {"a scenario within 16 MB", {lamps(), "--scenario", within.string(), "--seconds", "0.1"}, gaugetest::exit_ok, ""},
        {"a folder as a scenario", {lamps(), "--scenario", a_folder.string()}, gaugetest::exit_bad_arguments,
         a_folder.string() + ": a folder, not a file"},
        {"the null device", {lamps(), "--scenario", "NUL"}, gaugetest::exit_bad_arguments, "NUL: a device, not a file"},
        {"a serial port", {lamps(), "--scenario", "COM1"}, gaugetest::exit_bad_arguments, "COM1: a device, not a file"},
        {"a device's name in a folder", {lamps(), "--scenario", (folder.path() / "aux.txt").string()},
         gaugetest::exit_bad_arguments, (folder.path() / "aux.txt").string() + ": a device, not a file"},
        {"no such scenario", {lamps(), "--scenario", (folder.path() / "none.txt").string()},
         gaugetest::exit_bad_arguments, (folder.path() / "none.txt").string() + ": cannot open"},
        {"a batch past 16 MB", {"--batch", big.string()}, gaugetest::exit_bad_arguments,
         big.string() + ": more than 16 MB, the most an input file may hold"},
        {"a folder as a batch", {"--batch", a_folder.string()}, gaugetest::exit_bad_arguments,
         a_folder.string() + ": a folder, not a file"},
        {"a drag of a billion seconds", {lamps(), "--scenario", endless.string()}, gaugetest::exit_bad_arguments,
         "a run of 1000000005 s at 18 frames per second: more than the 3600000 frames a run may take"},
        {"just past an hour at 1000 frames a second",
         {lamps(), "--scenario", past_an_hour.string(), "--rate", "1000"},
         gaugetest::exit_bad_arguments,
         "a run of 3600.5 s at 1000 frames per second: more than the 3600000 frames a run may take"},
        {"a panel.cfg past 16 MB", {"--panel", big.string()}, gaugetest::exit_bad_module,
         big.string() + ": more than 16 MB, the most an input file may hold"},
        {"the null device as a panel.cfg", {"--panel", "NUL"}, gaugetest::exit_bad_module, "NUL: a device, not a file"},
        {"a window past the pixels the host draws", {"--panel", wide_panel.string()}, gaugetest::exit_bad_module,
         "panel.cfg: [Window00]: the window would be 8192 x 4097 pixels, more than the 33554432 the host draws"},
        {"a recording limit below 1 KB", {lamps(), "--record", recorded.string(), "--record-limit", "1000"},
         gaugetest::exit_bad_arguments,
         "--record-limit: expected a size of at least 1 KB (bytes, or with K, M or G), got: 1000"},
        {"a recording limit in no unit", {lamps(), "--record", recorded.string(), "--record-limit", "5T"},
         gaugetest::exit_bad_arguments,
         "--record-limit: expected a size of at least 1 KB (bytes, or with K, M or G), got: 5T"},
        {"a recording limit of a fraction", {lamps(), "--record", recorded.string(), "--record-limit", "1.5G"},
         gaugetest::exit_bad_arguments,
         "--record-limit: expected a size of at least 1 KB (bytes, or with K, M or G), got: 1.5G"},
        {"a recording limit past 64 bits", {lamps(), "--record", recorded.string(), "--record-limit", "17179869184G"},
         gaugetest::exit_bad_arguments,
         "--record-limit: expected a size of at least 1 KB (bytes, or with K, M or G), got: 17179869184G"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = gaugehost(c.arguments);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
        // A run that succeeds prints its summary, so only its standard error has to be empty.
        if (c.said.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            // Comparing the whole text also shows that no second message follows the refusal.
            EXPECT_EQ(run.err, "gaugehost: " + c.said + "\n");
            EXPECT_EQ(run.out, "") << "nothing ran";
        }
    }
    EXPECT_FALSE(std::filesystem::exists(recorded));
}

// 40000 frames at 1000 a second make 120007 service calls: the report lists the first 100000,
// and says where it cut them, as a warning does.
TEST(Cuts, AReportPastItsCapSaysWhereItCutTheJournal) {
    // About three service calls a frame, so the cap is passed after roughly 33000 of the 40000
    // frames.
    const ProgramRun run = gaugehost({lamps(), "--seconds", "40", "--rate", "1000", "--json"});
    ASSERT_EQ(run.exit_code, gaugetest::exit_ok) << run.err;
    const std::string cut = "journal cut at 100000 service calls, of 120007";
    // The cut is a warning, not a failure: the exit code stays exit_ok, and the same words stand
    // in the report's "cut" list.
    EXPECT_EQ(run.err, "gaugehost: warning: " + cut + "\n");
    const gaugetest::Json report = gaugetest::parse_json(run.out);
    EXPECT_EQ(report["cut"], gaugetest::Json::array({cut}));
    ASSERT_EQ(report["journal"].size(), 100000u);
    // rfind from position 0 finds the text only at the very start. The call's name is compared
    // without its arguments.
    EXPECT_EQ(report["journal"][0].get<std::string>().rfind("element_list_query(", 0), 0u) << "the first kept";
    // Only the list of calls is cut; the run still goes through 40 x 1000 frames.
    EXPECT_EQ(report["timeline"]["frames"], 40000);

    // A report with nothing cut still has the "cut" key, with an empty list: a missing key would
    // read as null, which is not equal to one.
    const ProgramRun short_run = gaugehost({lamps(), "--seconds", "1", "--json"});
    EXPECT_EQ(short_run.err, "");
    EXPECT_EQ(gaugetest::parse_json(short_run.out)["cut"], gaugetest::Json::array());
}

// A recording at its limit: the frames before it, as a complete file, the run going on to its
// end; the warning and the report say how many.
TEST(Cuts, ARecordingAtItsLimitHoldsTheFramesBefore) {
    gaugetest::ScratchFolder folder("recording_cut");
    const std::filesystem::path scenario = folder.path() / "gear.txt";
    write_file(scenario, "0.5 click 30,30\n");
    const std::filesystem::path recorded = folder.path() / "gear.png";
    // 6 s at the default 18 frames a second are 108 frames, the count the checks below set against
    // the frames recorded.
    const ProgramRun run = gaugehost(
        {lamps(), "--scenario", scenario.string(), "--seconds", "6", "--record", recorded.string(), "--record-limit", "8K", "--json"});
    ASSERT_EQ(run.exit_code, gaugetest::exit_ok) << run.err;
    const std::vector<std::uint8_t> file = file_bytes(recorded);
    // The count is read back from the file and then put into the warning expected, so the test
    // holds however many frames fit, as long as the file and the warning agree.
    const std::uint32_t frames = gaugetest::animation_frames(file);
    EXPECT_GT(frames, 1u);
    EXPECT_LT(frames, 108u) << "six seconds at 18 frames a second do not fit in 8 KB";
    // The limit is on the whole file, its closing parts included, not only on the frames' data.
    EXPECT_LE(file.size(), 8u << 10);
    const std::string cut = recorded.string() + ": recording cut at its limit of 8 KB, after " + std::to_string(frames) + " frames";
    EXPECT_EQ(run.err, "gaugehost: warning: " + cut + "\n");
    const gaugetest::Json report = gaugetest::parse_json(run.out);
    EXPECT_EQ(report["cut"], gaugetest::Json::array({cut}));
    EXPECT_EQ(report["timeline"]["frames"], 108) << "the run went on";
}

// Twelve clicks, one a second from 0 to 11 s, send twelve key events; the summary lists ten and
// counts the other two. The run lasts 11 + 5 = 16 s, and 16 x 18 gives the 288 updates.
TEST(Cuts, TheSummaryListsTheFirstKeyEventsAndCountsTheRest) {
    gaugetest::ScratchFolder folder("summary_cut");
    const std::filesystem::path scenario = folder.path() / "clicks.txt";
    std::string clicks;
    for (int i = 0; i < 12; ++i) clicks += std::to_string(i) + " click 30,30\n";
    write_file(scenario, clicks);
    const ProgramRun run = gaugehost({lamps(), "--scenario", scenario.string()});
    ASSERT_EQ(run.exit_code, gaugetest::exit_ok) << run.err;
    std::string listed;
    // The separator goes before each item but the first. One side of the + has to be a
    // std::string, as two character pointers cannot be added.
    for (int i = 0; i < 10; ++i) listed += (i == 0 ? "" : ", ") + std::string("0x10022 value 0");
    EXPECT_EQ(run.out, "wheellamps: 67 x 68 px, 288 updates, 12 key events sent (" + listed + ", and 2 more)\n");
}

}  // namespace
