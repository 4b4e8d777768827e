// gaugehost --set, --add and --remove on a scratch copy of a designer's panel.cfg: the edits
// made in order, the edited file printed byte for byte or written over the old one with the
// old kept as panel.cfg.bak, the window drawn from the edited file showing the gauge where
// it was set; an edit the file does not take refused with one line, the file untouched.
#include <gtest/gtest.h>

#include <set>

#include "pixels.h"
#include "png_reader.h"
#include "printers.h"
#include "tool_runs.h"

namespace {

using module_tools::gaugehost;
using module_tools::file_text;

// Windows line ends, a byte-order mark, comments and two spacing styles, two windows with
// a gauge line of the same key. Window00 is 300 x 150 px, a pixel a unit, without a
// background: its colour shows where no gauge draws.
const std::string panel_text =
    "\xEF\xBB\xBF// A designer's panel.\r\n"
    "[Window Titles]\r\n"
    "Window00=Main\r\n"
    "Window01=Gear\r\n"
    "\r\n"
    "[Window00]\r\n"
    "size_mm=300,150\r\n"
    "background_color=10,20,30\r\n"
    "gauge00=splitswitch!splitswitch, 10, 10, 31, 29   // the selector\r\n"
    "gauge01=wheellamps!wheellamps,200,10\r\n"
    "\r\n"
    "[Window01]\r\n"
    "size_mm=100,100\r\n"
    "gauge00=wheelhandle!wheelhandle, 5, 5, 15, 75\r\n";
// Has to stay equal to background_color=10,20,30 of [Window00] in panel_text: the drawing test
// takes a pixel of this colour to mean that no gauge drew there.
constexpr panelhost::Rgba window_colour = gaugetest::rgb(10, 20, 30);

// The selector plate's place before the edit and after, in Window00's pixels; it is drawn
// to its edges at 31 x 29.
constexpr PIXPOINT switch_before{10, 10}, switch_after{100, 60}, switch_size{31, 29};

// Google Test builds a new fixture object for each test, so no test sees the edits or backups of
// another. The tests run the real program on panel() and judge it by its exit code, its output and
// what the folder then holds.
class PanelEdits : public testing::Test {
  protected:
    void SetUp() override { module_tools::write_file(panel(), panel_text); }

    std::filesystem::path panel() const { return folder_.path() / "panel.cfg"; }
    std::filesystem::path backup() const { return folder_.path() / "panel.cfg.bak"; }
    // Collects bare names in a set because directory_iterator gives no fixed order. Comparing the
    // whole set also catches what a run leaves behind, such as a backup made without --write or a
    // leftover temporary file.
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // Takes the arguments by value, as it puts --panel and the path in front of them in its own
    // copy; callers pass only the edits and their options.
    gaugetest::ProgramRun edit(std::vector<std::string> edits) const {
        edits.insert(edits.begin(), {"--panel", panel().string()});
        return gaugehost(edits);
    }

    // Renders the panel file as it stands at the time of the call, so calling it before and after
    // an edit gives the two pictures to compare.
    panelhost::Pixels drawn(const std::string& name) const {
        const std::filesystem::path png = folder_.path() / (name + ".png");
        const gaugetest::ProgramRun run = gaugehost(
            {"--panel", panel().string(), "--gauges", module_tools::gauges_folder().string(), "--png", png.string()});
        // EXPECT and not ASSERT: a fatal Google Test assertion returns without a value, which does
        // not compile in a function that returns Pixels.
        EXPECT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
        EXPECT_EQ(run.err, "");
        panelhost::Pixels pixels = gaugetest::read_png(png);
        // The pixels are in memory by now; removing the picture keeps it out of what files()
        // reports.
        std::filesystem::remove(png);
        return pixels;
    }

  private:
    module_tools::ScratchFolder folder_{"panel_edits"};
};

TEST_F(PanelEdits, PrintsTheEditedFileByteForByteAndWritesNothing) {
    // No --window is given, and the edits land in [Window00]; the gauge00 of [Window01] stays as
    // it was. The order shows in the keys: the first --add comes while gauge01 still exists and
    // becomes gauge02, then gauge01 goes, and the second --add becomes gauge03, so the freed
    // number 01 is not used again.
    const gaugetest::ProgramRun run =
        edit({"--set", "gauge00=splitswitch!splitswitch, 100, 60, 31, 29", "--add", "wheelhandle!wheelhandle, 60, 10, 15, 75",
              "--remove", "gauge01", "--add", "speeddial!speeddial,150,10,100"});
    EXPECT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out_bytes,
              "\xEF\xBB\xBF// A designer's panel.\r\n"
              "[Window Titles]\r\n"
              "Window00=Main\r\n"
              "Window01=Gear\r\n"
              "\r\n"
              "[Window00]\r\n"
              "size_mm=300,150\r\n"
              "background_color=10,20,30\r\n"
              "gauge00=splitswitch!splitswitch, 100, 60, 31, 29   // the selector\r\n"
              "gauge02=wheelhandle!wheelhandle,60,10,15,75\r\n"  // spaced as gauge01, the line before it then
              "gauge03=speeddial!speeddial,150,10,100\r\n"
              "\r\n"
              "[Window01]\r\n"
              "size_mm=100,100\r\n"
              "gauge00=wheelhandle!wheelhandle, 5, 5, 15, 75\r\n");
    // Without --write the edited text goes to standard output only: the panel file keeps its old
    // bytes and no backup appears.
    EXPECT_EQ(file_text(panel()), panel_text);
    EXPECT_EQ(files(), (std::set<std::string>{"panel.cfg"}));
}

TEST_F(PanelEdits, WriteReplacesTheFileAndKeepsTheOldOneEachTime) {
    std::string expected = panel_text;
    const std::string handle = "gauge00=wheelhandle!wheelhandle, 5, 5, 15, 75";
    // The search text occurs once, since gauge00 of [Window00] is a splitswitch line. It stops
    // before the \r\n, so the replacement leaves the line end alone.
    expected.replace(expected.find(handle), handle.size(), "gauge00=wheelhandle!wheelhandle, 80, 20, 15, 75");
    // The window is picked here by its title, Gear, in another letter case; the second run below
    // picks the same one by its section name. The report names the section either way.
    const gaugetest::ProgramRun run =
        edit({"--window", "gear", "--set", "gauge00=wheelhandle!wheelhandle, 80, 20, 15, 75", "--write"});
    EXPECT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, panel().string() + ": gauge00 set in [Window01]; written, the old file kept as " +
                           backup().string() + "\n");
    EXPECT_EQ(file_text(panel()), expected);
    EXPECT_EQ(file_text(backup()), panel_text);
    EXPECT_EQ(files(), (std::set<std::string>{"panel.cfg", "panel.cfg.bak"}));

    // The file as the first write left it. The second write must put this into the backup in place
    // of the original panel_text, so the backup is always one write old.
    const std::string first = expected;
    const gaugetest::ProgramRun again = edit({"--window", "Window01", "--remove", "gauge00", "--write"});
    EXPECT_EQ(again.exit_code, module_tools::exit_ok) << again.err;
    // With only a start position, erase cuts to the end of the text, taking the line's \r\n too;
    // [Window01] is left with its size_mm line.
    expected.erase(expected.find("gauge00=wheelhandle!wheelhandle, 80"));  // the last line
    EXPECT_EQ(file_text(panel()), expected);
    EXPECT_EQ(file_text(backup()), first);
}

TEST_F(PanelEdits, TheWindowDrawnFromTheWrittenFileShowsTheGaugeWhereItWasSet) {
    const panelhost::Pixels before = drawn("before");
    const gaugetest::ProgramRun run = edit({"--set", "gauge00=splitswitch!splitswitch, 100, 60, 31, 29", "--write"});
    ASSERT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
    const panelhost::Pixels after = drawn("after");
    // Checked first because the loops below read this picture by position, as far as (100 + 30, 60
    // + 28) = (130, 88).
    ASSERT_EQ(after.width, 300);
    ASSERT_EQ(after.height, 150);
    // Holds the first difference only: once it is filled both loop conditions fail, so a misplaced
    // plate gives one message and not 899.
    std::string moved;
    for (int y = 0; y < switch_size.y && moved.empty(); ++y) {
        for (int x = 0; x < switch_size.x && moved.empty(); ++x) {
            const panelhost::Rgba& was = before.at(switch_before.x + x, switch_before.y + y);
            const panelhost::Rgba& is = after.at(switch_after.x + x, switch_after.y + y);
            if (was != is) {
                moved = "plate pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): was " +
                        gaugetest::describe_pixel(before, switch_before.x + x, switch_before.y + y) + ", now " +
                        gaugetest::describe_pixel(after, switch_after.x + x, switch_after.y + y);
            }
        }
    }
    EXPECT_EQ(moved, "");
    // The corners are inclusive, hence the - 1: the plate covers (10, 10) to (40, 38). Without
    // this check a plate that drew nothing would pass the comparison above, both places showing
    // the plain window colour.
    EXPECT_NE(gaugetest::first_pixel_not(before, {switch_before.x, switch_before.y, switch_before.x + switch_size.x - 1,
                                                  switch_before.y + switch_size.y - 1}, window_colour), "")
        << "the plate was drawn where it stood";
    // Together with the comparison above this proves a move and not a copy: the new place has the
    // plate and the old one is bare.
    EXPECT_EQ(gaugetest::first_pixel_not(after, {switch_before.x, switch_before.y, switch_before.x + switch_size.x - 1,
                                                 switch_before.y + switch_size.y - 1}, window_colour), "")
        << "where it stood, the window's colour";
}

TEST_F(PanelEdits, AnEditTheFileDoesNotTakeIsOneLineAndChangesNothing) {
    // says is compared as a prefix: an entry ending in \n fixes the whole message, one without
    // leaves the tail open. The second case puts a valid --set before a failing --remove, with
    // --write, to show that one refused edit stops the others from being written.
    const struct {
        std::vector<std::string> arguments;
        std::uint32_t exit_code;
        std::string says;
    } cases[] = {
        {{"--set", "gauge07=a!b, 1, 2", "--write"}, module_tools::exit_bad_arguments,
         "gaugehost: --set gauge07=a!b, 1, 2: no gauge07 in [Window00]; its gauge lines: gauge00, gauge01\n"},
        {{"--set", "gauge00=splitswitch!splitswitch, 1, 2", "--remove", "gauge09", "--write"},
         module_tools::exit_bad_arguments, "gaugehost: --remove gauge09: no gauge09 in [Window00]"},
        {{"--window", "Radio", "--remove", "gauge00"}, module_tools::exit_bad_arguments,
         "gaugehost: panel.cfg: no window named Radio; its windows: Window00 (Main), Window01 (Gear)\n"},
        {{"--set", "gauge00=splitswitch!splitswitch, 1"}, module_tools::exit_bad_arguments,
         "gaugehost: --set gauge00=splitswitch!splitswitch, 1: expected module!gauge, x, y[, w[, h]], got: "},
        {{"--set", "splitswitch!splitswitch, 1, 2"}, module_tools::exit_bad_arguments,
         "gaugehost: --set: expected KEY=LINE, KEY as gauge03, got: splitswitch!splitswitch, 1, 2\n"},
        {{"--add", "a!b, 1, 99999"}, module_tools::exit_bad_arguments,
         "gaugehost: --add a!b, 1, 99999: y out of range (-8192 to 8192): 99999\n"},
        {{"--write"}, module_tools::exit_bad_arguments, "gaugehost: --write goes with --set, --add and --remove\n"},
        {{"--remove", "gauge00", "--png", "x.png"}, module_tools::exit_bad_arguments,
         "gaugehost: --set, --add and --remove edit the panel.cfg: no run options"},
        {{"--remove", "gauge00", "--check"}, module_tools::exit_bad_arguments,
         "gaugehost: only one of --windows, --check and the edits"},
    };
    for (const auto& c : cases) {
        // All cases fail on the same source lines, so the arguments are added to each failure
        // message to tell which case it was.
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const gaugetest::ProgramRun run = edit(c.arguments);
        EXPECT_EQ(run.exit_code, c.exit_code);
        EXPECT_EQ(run.err.substr(0, c.says.size()), c.says);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(file_text(panel()), panel_text);
        EXPECT_EQ(files(), (std::set<std::string>{"panel.cfg"}));
    }
}

TEST_F(PanelEdits, AFileThatCannotBeReadOrWrittenIsTold) {
    // Calls gaugehost directly because edit() always names the fixture's own panel file.
    const gaugetest::ProgramRun missing =
        gaugehost({"--panel", (panel().parent_path() / "none.cfg").string(), "--remove", "gauge00"});
    EXPECT_EQ(missing.exit_code, module_tools::exit_bad_module);
    EXPECT_NE(missing.err.find("none.cfg: cannot open"), std::string::npos) << missing.err;

    // The new file cannot be made where a folder of its temporary name stands.
    std::filesystem::create_directory(panel().string() + ".partial");
    // The edit itself is valid, so only the writing can fail, and it ends with a different exit
    // code from the unreadable file above. The old panel must survive the failed write whole.
    const gaugetest::ProgramRun blocked = edit({"--remove", "gauge00", "--write"});
    EXPECT_EQ(blocked.exit_code, module_tools::exit_run_failed);
    EXPECT_EQ(blocked.err, "gaugehost: cannot write panel file " + panel().string() + "\n");
    EXPECT_EQ(file_text(panel()), panel_text);
}

}  // namespace
