// The gaugehost command line, run as a child process on the built wheellamps module: bad
// arguments and bad modules give one line on standard error and the exit code --help
// lists; a good run writes the PNG and the JSON report it is asked for.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "arguments.h"
#include "build_version.h"
#include "child_process.h"
#include "file_contents.h"
#include "gaugehost_exit_codes.h"
#include "png_reader.h"
#include "printers.h"
#include "report_json.h"

namespace {

using Outcome = gaugetest::ProgramRun;
using gaugetest::exit_bad_arguments;
using gaugetest::exit_bad_module;
using gaugetest::exit_run_failed;
using gaugetest::Json;

// GetTempPathA ends the directory with a backslash, so the format string puts no separator before
// the file name. The process id keeps two test programs running at once apart, while within one
// process the same name gives the same path again. The file is neither created nor removed here; a
// test that writes one deletes it itself.
std::string temp_path(const char* name) {
    char directory[MAX_PATH];
    GetTempPathA(MAX_PATH, directory);
    char path[MAX_PATH + 64];
    std::snprintf(path, sizeof path, "%sgaugehost_test_%lu_%s", directory, GetCurrentProcessId(), name);
    return path;
}

// The module path is not added here. Tests pass it themselves, so they can leave it out, give it
// twice or give another file in its place.
Outcome gaugehost(const std::vector<std::string>& arguments) {
    return gaugetest::run_program(gaugetest::argument(1, "gaugehost.exe"), arguments);
}

std::string module_path() { return gaugetest::argument(0, "wheellamps.gau"); }

// Counts overlapping matches too, since the search resumes one character after the start of the
// last match: "aa" is found twice in "aaa". An empty part would match at each position and at the
// end, giving the length plus one.
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A bad argument, a bad module and a failed run differ in exit code but share one form of output:
// a single prefixed line on standard error and nothing on standard output. A new row needs only
// its arguments, its code and a telling part of its message.
TEST(Gaugehost, BadInputGivesOneLineAndTheExitCodeOfItsKind) {
    const std::string gau = module_path();
    const std::string not_a_module = temp_path("not_a_module.gau");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the child process opens it.
    std::ofstream(not_a_module) << "this is text, not a library\n";
    // The message is searched for as a part of standard error, so a row may give just the start of
    // it. A row that ends in a newline also pins that nothing follows: "got: \n" holds only if the
    // rejected value is shown as empty.
    const struct {
        std::vector<std::string> arguments;
        DWORD exit_code;
        const char* message;
    } cases[] = {
        {{}, exit_bad_arguments, "no module given"},
        {{gau, "--bogus"}, exit_bad_arguments, "unknown option: --bogus"},
        {{gau, gau}, exit_bad_arguments, "more than one module given"},
        {{gau, "--token", "332"}, exit_bad_arguments, "--token: expected N=VALUE"},
        {{gau, "--token", "332=lots"}, exit_bad_arguments, "--token: not a number: lots"},
        {{gau, "--token", "x=1"}, exit_bad_arguments, "--token N: not a whole number: x"},
        {{gau, "--token-raw", "307=123"}, exit_bad_arguments, "--token-raw: expected exactly 16 hex digits"},
        {{gau, "--token-raw", "307=00000000000000zz"}, exit_bad_arguments, "--token-raw: not a hex digit"},
        {{gau, "--scale", "0"}, exit_bad_arguments, "--scale: expected a number above 0"},
        {{gau, "--scale", "nan"}, exit_bad_arguments, "--scale: expected a number above 0"},
        {{gau, "--scale"}, exit_bad_arguments, "--scale: missing its value"},
        {{gau, "--fail", "hydraulics"}, exit_bad_arguments, "--fail: unknown system"},
        {{gau, "--compression", "smallest"}, exit_bad_arguments, "--compression: expected fast or small, got: smallest"},
        {{gau, "--compression="}, exit_bad_arguments, "--compression: expected fast or small, got: \n"},
        {{gau, "--click", "3"}, exit_bad_arguments, "--click: expected X,Y"},
        {{gau, "--drag", "3,y"}, exit_bad_arguments, "--drag Y: not a whole number: y"},
        {{gau, "--updates", "-1"}, exit_bad_arguments, "--updates: expected 0 to 1000000"},
        {{gau, "--updates=-1"}, exit_bad_arguments, "--updates: expected 0 to 1000000, got: -1"},
        {{gau, "--scale="}, exit_bad_arguments, "--scale: not a number: "},
        {{gau, "--json=yes"}, exit_bad_arguments, "--json: takes no value"},
        {{gau, "--bogus=3"}, exit_bad_arguments, "unknown option: --bogus"},
        {{gau, "--frame-cost"}, exit_bad_arguments, "unknown option: --frame-cost"},  // gaugeview's alone
        {{"no_such_module.gau"}, exit_bad_module, "no_such_module.gau: no such file"},
        {{not_a_module}, exit_bad_module, "not a 32-bit Windows DLL"},
        {{gau, "--gauge", "nosuch"}, exit_bad_module, "nosuch"},
        {{gau, "--png", temp_path("no_such_directory\\lamps.png")}, exit_run_failed, "cannot write PNG file"},
    };
    for (const auto& c : cases) {
        testing::Message command;
        command << "gaugehost";
        for (const auto& argument : c.arguments) command << " " << argument;
        SCOPED_TRACE(command);
        const Outcome run = gaugehost(c.arguments);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
        // rfind with position 0 can match only at the very start, so this is a test of the prefix;
        // a plain find would also accept the prefix further on.
        EXPECT_EQ(run.err.rfind("gaugehost: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Exactly one newline means that no usage text or second message follows the error.
        EXPECT_EQ(count(run.err, "\n"), 1u) << "one line: " << run.err;
        EXPECT_EQ(run.out, "");
    }
    // Deleted only after the loop, because a row of the table opens the file. The checks above are
    // EXPECTs, which do not leave the test, so a failing row still gets here.
    DeleteFileA(not_a_module.c_str());
}

TEST(Gaugehost, HelpNamesEveryOptionAndExitCode) {
    const Outcome run = gaugehost({"--help"});
    EXPECT_EQ(run.exit_code, 0u);
    EXPECT_EQ(run.err, "");
    // Parts are looked up anywhere in the help, so its order and wording may change freely. The
    // exit codes are matched with their two leading spaces and the first words of their meaning,
    // which ties the number to its explanation. "--windows" needs an entry of its own, as
    // "--all-windows" does not contain it with both dashes.
    for (const char* part : {"--gauge NAME", "--token N=VALUE", "--token-raw N=HEX16", "--fail electrics", "--night",
                             "--scale S", "--updates K", "--click X,Y", "--drag X,Y", "--hover X,Y", "--png FILE",
                             "--compression LEVEL", "--json", "--help", "--version", "--token=332=16383", "--all-windows",
                             "--windows", "--check", "--set KEY=LINE", "--add LINE", "--remove KEY", "--write",
                             "  0  success", "  1  bad arguments", "  2  the module", "  3  the run", "  4  --check"}) {
        EXPECT_NE(run.out.find(part), std::string::npos) << "help lacks " << part;
    }
}

TEST(Gaugehost, VersionIsTheProjects) {
    // The second round gives a module as well: the version must still be the whole output, without
    // the line an ordinary run prints about the gauge.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--version"},
                                                      std::vector<std::string>{module_path(), "--version"}}) {
        SCOPED_TRACE(arguments.size());
        const Outcome run = gaugehost(arguments);
        EXPECT_EQ(run.exit_code, 0u);
        EXPECT_EQ(run.out, std::string("gaugehost ") + gaugetest::project_version + "\n");
        EXPECT_EQ(run.err, "");
    }
}

// Without --json or --png a run says in one line what it drew and what the gauge did.
TEST(Gaugehost, ARunWithoutJsonOrPngPrintsOneLine) {
    // The arguments follow the module path, and the line must match in full, singular and plural
    // included: "1 update" but "3 updates", "no key event" at zero. Without --updates there is one
    // update. The size is that of the scaled picture, so scale 2 turns 67 x 68 into 134 x 136. The
    // hover at 66,67 is on the gauge's last pixel, the one at 100,100 outside it.
    const struct {
        std::vector<std::string> arguments;
        const char* line;
    } cases[] = {
        {{}, "wheellamps: 67 x 68 px, 1 update, no key event sent\n"},
        {{"--click", "30,30", "--updates", "3", "--hover", "66,67"},
         "wheellamps: 67 x 68 px, 3 updates, 1 key event sent (0x10022 value 0), hover at 66,67: wheellamps, help id "
         "0xa014, cursor none\n"},
        {{"--click", "30,30", "--click", "30,30", "--hover", "100,100"},
         "wheellamps: 67 x 68 px, 1 update, 2 key events sent (0x10022 value 0, 0x10022 value 0), hover at 100,100: "
         "no mouse area\n"},
        {{"--scale", "2"}, "wheellamps: 134 x 136 px, 1 update, no key event sent\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {module_path()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(c.line);
        const Outcome run = gaugehost(arguments);
        EXPECT_EQ(run.exit_code, 0u) << run.err;
        EXPECT_EQ(run.out, c.line);
        EXPECT_EQ(run.err, "");
    }
    // With a PNG to write, the run prints nothing.
    const std::string png = temp_path("quiet.png");
    const Outcome quiet = gaugehost({module_path(), "--png", png});
    EXPECT_EQ(quiet.exit_code, 0u) << quiet.err;
    EXPECT_EQ(quiet.out, "");
    DeleteFileA(png.c_str());
}

// What is taken but likely not meant is said on standard error; the run goes on.
TEST(Gaugehost, WarnsOfTokensNoGaugeReadsAndNumbersTooLarge) {
    // The warnings are compared as the whole of standard error, so an empty string demands
    // silence. A token set twice, even through both options, is warned of once. 1e400 lies beyond
    // the largest 64-bit float, about 1.8e308, and so becomes infinite, which is reported; a value
    // spelled inf is not.
    const struct {
        std::vector<std::string> arguments;
        const char* warnings;
    } cases[] = {
        {{"--token", "332=16383", "--token", "334=0"}, ""},
        {{"--token", "99999=5"}, "gaugehost: warning: token 99999: no gauge of this run reads it\n"},
        {{"--token-raw", "99999=0000000000000001", "--token", "99999=2"},
         "gaugehost: warning: token 99999: no gauge of this run reads it\n"},
        {{"--token", "332=1e400"}, "gaugehost: warning: --token 332=1e400: too large for a 64-bit float, taken as inf\n"},
        {{"--token=332=-1e400"}, "gaugehost: warning: --token 332=-1e400: too large for a 64-bit float, taken as -inf\n"},
        // Written as such, the values that are not finite are meant: gauges must cope with them.
        {{"--token", "332=nan", "--token", "333=inf", "--token", "334=-Infinity"}, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {module_path()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(arguments.back());
        const Outcome run = gaugehost(arguments);
        EXPECT_EQ(run.exit_code, 0u) << run.err;
        EXPECT_EQ(run.err, c.warnings);
        // The usual line on standard output shows that the warning did not stop the run.
        EXPECT_EQ(run.out.rfind("wheellamps: 67 x 68 px", 0), 0u) << run.out;
    }
}

// The top lamp's green bar where the picture places it, and nothing drawn in the corner.
void expect_top_lamp_green(const std::string& png) {
    const panelhost::Pixels picture = gaugetest::read_png(png);
    // An ASSERT leaves only this function, not the test that called it, so the caller still goes
    // on to delete the file. The size is checked first because the pixels below are read at fixed
    // places.
    ASSERT_EQ(picture.width, 67);
    ASSERT_EQ(picture.height, 68);
    // The fourth number is the alpha: nothing drawn is fully transparent, so it cannot be taken
    // for opaque black.
    const panelhost::Rgba nothing{0, 0, 0, 0}, border{41, 156, 41, 255}, fill{66, 255, 66, 255};
    EXPECT_EQ(picture.at(0, 0), nothing) << "nothing drawn at the corner";
    // In its 30 x 30 image the bar covers x 3 to 26 and y 16 to 26. With the image's top left at
    // (19, 2) its corners fall on (22, 18) and (45, 28), the two border pixels checked here.
    EXPECT_EQ(picture.at(22, 18), border) << "the bar's border";
    EXPECT_EQ(picture.at(45, 28), border);
    // The inside starts one pixel in from the border on all sides: 22 columns by 9 rows. ASSERT
    // stops at the first wrong pixel instead of reporting up to 198 of them.
    for (int y = 19; y <= 27; ++y) {
        for (int x = 23; x <= 44; ++x) ASSERT_EQ(picture.at(x, y), fill) << x << ", " << y;
    }
    EXPECT_NE(picture.at(21, 18), border) << "nothing of the bar left of x 22";
    EXPECT_NE(picture.at(22, 29), border) << "nor below y 28";
}

TEST(Gaugehost, WritesThePictureOfTheTokensGiven) {
    const std::string png = temp_path("lamps.png");
    // 16383.0 given as a number, and as its eight stored bytes (the 64-bit number 0x40CFFF8000000000).
    for (const std::vector<std::string>& token : {std::vector<std::string>{"--token", "332=16383"},
                                                  std::vector<std::string>{"--token=332=16383"},
                                                  std::vector<std::string>{"--token-raw", "332=40CFFF8000000000"}}) {
        // The raw spelling works out to the same number: the exponent field 0x40C is 1036, less
        // 1023 is 13, and the fraction bits FFF8 make the factor 2 - 1/8192, so the value is 8192
        // times that, 16383.
        SCOPED_TRACE(token[0]);
        std::vector<std::string> arguments = {module_path()};
        arguments.insert(arguments.end(), token.begin(), token.end());
        arguments.insert(arguments.end(), {"--png", png});
        const Outcome run = gaugehost(arguments);
        // ASSERT, since without a successful run there may be no picture to read.
        ASSERT_EQ(run.exit_code, 0u) << run.err;
        EXPECT_EQ(run.err, "");
        expect_top_lamp_green(png);
        // Deleted in each round, so that the next spelling cannot pass on the picture left by the
        // one before.
        DeleteFileA(png.c_str());
    }
}

TEST(Gaugehost, CompressesFastByDefaultAndSmallWhereAskedTheSamePicture) {
    // The gear down and a second of frames recorded: a still and an animation of each kind.
    const auto written = [](const std::string& name, const std::vector<std::string>& compression) {
        // The name goes into both paths, so the three runs write six separate files, which stay on
        // disk until the comparisons below are done.
        const std::string png = temp_path((name + ".png").c_str());
        const std::string recording = temp_path((name + "-recording.png").c_str());
        std::vector<std::string> arguments = {module_path(), "--token", "332=16383", "--seconds", "1", "--png", png,
                                              "--record", recording};
        arguments.insert(arguments.end(), compression.begin(), compression.end());
        const Outcome run = gaugehost(arguments);
        // This has to be an EXPECT: an ASSERT returns without a value, which does not compile in a
        // lambda that returns a pair.
        EXPECT_EQ(run.exit_code, 0u) << name << ": " << run.err;
        return std::pair{png, recording};
    };
    const auto [default_png, default_recording] = written("default", {});
    const auto [fast_png, fast_recording] = written("fast", {"--compression", "fast"});
    const auto [small_png, small_recording] = written("small", {"--compression=small"});
    // Comparing whole files works only while equal arguments give equal bytes. Anything that
    // varies from run to run, such as a time of writing stored in the PNG, would break this check.
    EXPECT_EQ(gaugetest::file_bytes(default_png), gaugetest::file_bytes(fast_png)) << "fast unless asked";
    EXPECT_EQ(gaugetest::file_bytes(default_recording), gaugetest::file_bytes(fast_recording));
    // Different compression gives different bytes, so these two are compared by their decoded
    // pixels.
    EXPECT_EQ(gaugetest::read_png(small_png).rgba, gaugetest::read_png(fast_png).rgba) << "the same picture";
    EXPECT_LT(std::filesystem::file_size(small_png), std::filesystem::file_size(fast_png));
    EXPECT_LT(std::filesystem::file_size(small_recording), std::filesystem::file_size(fast_recording));
    for (const std::string& file :
         {default_png, default_recording, fast_png, fast_recording, small_png, small_recording}) {
        DeleteFileA(file.c_str());
    }
}

TEST(Gaugehost, TheReportTellsTheGaugeTheMouseAndTheKeyEvents) {
    // The points are chosen by what they meet: (1, 1) is just inside the child mouse area, (0, 0)
    // and (66, 67) lie on the gauge's edge outside it, and (30, 30) is inside but is dragged, not
    // clicked.
    const Outcome run = gaugehost({module_path(), "--token", "332=16383", "--click", "1,1", "--click", "0,0", "--drag",
                                   "30,30", "--hover", "66,67", "--json"});
    ASSERT_EQ(run.exit_code, 0u) << run.err;
    const Json report = gaugetest::parse_json(run.out);
    // Pins the version of the report's layout; a change of that number has to be made here too.
    EXPECT_EQ(report["format"], 2);
    ASSERT_EQ(report["gauges"].size(), 1u);
    // A reference into the report, not a copy, so the report must outlive it.
    const Json& gauge = report["gauges"][0];
    EXPECT_EQ(gauge["gauge"], "wheellamps");
    EXPECT_EQ(gauge["box_panel_px"], Json({{"x", 0}, {"y", 0}, {"width", 67}, {"height", 68}}))
        << "a single gauge is a panel of one at (0, 0)";
    EXPECT_EQ(report["panel"]["size_panel_px"], Json({{"width", 67}, {"height", 68}}));
    // Flattening the element tree lets the icon be found at whatever depth it sits. Bitmap ids are
    // numbers in the report, while key events and help ids are hexadecimal strings, hence the
    // quotes further down.
    const std::vector<Json> icons = gaugetest::with_field(gaugetest::flattened(gauge["elements"]), "bitmap", 0x2000);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]["kind"], "icon");
    EXPECT_EQ(icons[0]["state"]["image"], 0);
    const std::vector<Json> areas = gaugetest::flattened(gauge["mouse_areas"]);
    EXPECT_EQ(gaugetest::with_field(areas, "key_event", "0x10022").size(), 1u);
    EXPECT_EQ(gaugetest::with_field(areas, "help_id", "0xa014").size(), 1u);
    EXPECT_EQ(gauge["left_allocated"], Json::array());
    EXPECT_TRUE(std::any_of(report["journal"].begin(), report["journal"].end(),
                            [](const Json& call) { return call.get<std::string>().starts_with("element_list_plot("); }));

    // One click hit the child; the click on the edge and the drag (which it does not answer) sent nothing.
    std::vector<std::string> results;
    // The results come in the order of the command line: click, click, drag. The hover is not
    // among them; it has its own entry in the report.
    for (const Json& action : report["mouse_actions"]) results.push_back(action["result"]);
    EXPECT_EQ(results, (std::vector<std::string>{"key event", "nothing", "nothing"}));
    EXPECT_EQ(report["mouse_actions"][0]["key_event"], "0x10022");
    EXPECT_EQ(report["mouse_actions"][0]["point_panel_px"], Json({{"x", 1}, {"y", 1}}));
    EXPECT_EQ(report["key_events"], Json::parse(R"([{"event": "0x10022", "value": 0, "source": "mouse area"}])"));
    // The hover on the edge: no cursor of a child, the gauge's tooltip.
    EXPECT_EQ(report["hover"]["cursor"], -1);
    // The help id is the same one the mouse areas list once above, so the tooltip comes from the
    // area around the child.
    EXPECT_EQ(report["hover"]["help_id"], "0xa014");
}

TEST(Gaugehost, OpeningQueriesTheGaugeAndEachFrameUpdatesGeneratesAndDraws) {
    const Outcome run = gaugehost({module_path(), "--updates", "2", "--json"});
    ASSERT_EQ(run.exit_code, 0u) << run.err;
    const Json report = gaugetest::parse_json(run.out);
    std::vector<std::string> calls;
    // Reduces the journal to the names of the element list calls, in order. Other journal entries
    // are skipped, so the test does not depend on what else the gauge calls.
    for (const Json& call : report["journal"]) {
        const std::string text = call;
        if (!text.starts_with("element_list_")) continue;
        // The name is the text before the bracket. For generate, three characters after the first
        // comma and space are added, enough for a phase of one hexadecimal digit such as 0x0 or
        // 0x1; a longer phase would be cut short.
        std::string name = text.substr(0, text.find('('));
        // The phase, the second argument.
        if (name == "element_list_generate") name += " " + text.substr(text.find(", ") + 2, 3);
        calls.push_back(name);
    }
    // Query, install and initialize come once, before the first frame, and kill once at the end.
    // With two updates, the group of update, generate and plot appears twice, with phase 0x0 in
    // the first frame and 0x1 in the second.
    EXPECT_EQ(calls, (std::vector<std::string>{"element_list_query", "element_list_install", "element_list_initialize",
                                               "element_list_update", "element_list_generate 0x0", "element_list_plot",
                                               "element_list_update", "element_list_generate 0x1", "element_list_plot",
                                               "element_list_kill"}))
        << run.out;
}

}  // namespace
