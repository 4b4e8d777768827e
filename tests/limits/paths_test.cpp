// Paths as users give them: names in any script, in arguments and in panel.cfg lines, and
// "\\?\" paths, reach the files they name and are spelled back in UTF-8; a batch line with a
// control character is refused; and no output replaces what the run reads, nor another
// output, however the file is named, before anything is written.
#include <gtest/gtest.h>

#include <map>

#include "base/utf8_path.h"
#include "bitmap_bytes.h"
#include "child_process.h"
#include "file_contents.h"
#include "gaugehost_exit_codes.h"
#include "limits_programs.h"
#include "scratch_folder.h"

namespace {

using gaugetest::ProgramRun;
using gaugetest::write_file;
using limits::gaugehost;
using panelhost::utf8_path;
using panelhost::utf8_text;

// Every file below the folder, by its path, with its bytes.
std::map<std::filesystem::path, std::string> files_below(const std::filesystem::path& folder) {
    std::map<std::filesystem::path, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        files[entry.path()] = gaugetest::file_text(entry.path());
    }
    return files;
}

// A module and a panel.cfg in a folder of a name no ANSI code page holds whole, the module's
// file name too; with a background, a scenario, a hard link to it, and batch files.
class NamedInAnyScript : public testing::Test {
  protected:
    NamedInAnyScript() {
        std::filesystem::create_directory(folder_);
        std::filesystem::copy_file(
            limits::module_path("wheellamps"), module_);
        const std::vector<std::uint8_t> bitmap = gaugetest::bmp_file(
            {.width = 16, .height = 16, .bits_per_pixel = 24,
             .stored_rows = std::vector<std::vector<std::uint8_t>>(16, std::vector<std::uint8_t>(48, 0x40))});
        write_file(background_, bitmap);
        write_file(panel_, "[Window00]\nsize_mm=100,100\nfile=Hintergrund-é.bmp\ngauge00=Räder-灯!wheellamps, 0, 0\n");
        write_file(scenario_, "0 click 30,30\n");
        std::filesystem::create_hard_link(scenario_, linked_scenario_);
    }

    static std::string text(const std::filesystem::path& path) { return utf8_text(path); }

    const gaugetest::ScratchFolder scratch_{"paths"};
    const std::filesystem::path folder_ = scratch_.path() / utf8_path("Flugzeug-ä-飞机");
    const std::filesystem::path module_ = folder_ / utf8_path("Räder-灯.gau");
    const std::filesystem::path panel_ = folder_ / "panel.cfg";
    const std::filesystem::path background_ = folder_ / utf8_path("Hintergrund-é.bmp");
    const std::filesystem::path scenario_ = folder_ / utf8_path("Fahrwerk-ü.txt");
    const std::filesystem::path linked_scenario_ = folder_ / utf8_path("Verknüpfung.txt");
};

TEST_F(NamedInAnyScript, NamesReachTheirFilesAndAreSpelledBackInUtf8) {
    const std::string long_path = R"(\\?\)" + text(std::filesystem::absolute(folder_));
    const std::filesystem::path picture = folder_ / utf8_path("Bild-ß.png");
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::uint32_t exit_code;
        std::string out;  // a part of standard output
        std::string err;  // the whole of standard error
        std::filesystem::path written;  // a file the run writes; empty: none
    } cases[] = {
        {"the module named on the command line", {text(module_), "--dump"}, gaugetest::exit_ok,
         "Räder-灯", "", {}},
        {"the folder listed, its module loaded in a child process", {"--list", text(folder_)}, gaugetest::exit_ok,
         "file: Räder-灯.gau\n    gauges:\n      - name: wheellamps", "", {}},
        {"a module that is not there", {text(folder_ / utf8_path("Türen-门.gau"))}, gaugetest::exit_bad_module, "",
         "gaugehost: " + text(folder_ / utf8_path("Türen-门.gau")) + ": no such file\n", {}},
        {"a panel's line naming the module, its background", {"--panel", text(panel_), "--png", text(picture)},
         gaugetest::exit_ok, "", "", picture},
        {"the module by a \\\\?\\ path", {long_path + "\\" + text(module_.filename()), "--dump"}, gaugetest::exit_ok,
         "Räder-灯", "", {}},
        {"the panel.cfg and the picture by \\\\?\\ paths",
         {"--panel", long_path + "\\panel.cfg", "--png", long_path + "\\long.png"}, gaugetest::exit_ok, "", "",
         folder_ / "long.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = gaugehost(c.arguments);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        EXPECT_EQ(run.err, c.err);
        if (!c.written.empty()) {
            EXPECT_GT(std::filesystem::file_size(c.written), 0u);
        }
    }
}

TEST_F(NamedInAnyScript, NoOutputReplacesAnInputOrAnotherOutput) {
    const std::filesystem::path batch = folder_ / "batch.txt";
    write_file(batch, text(module_) + " --png " + text(batch) + "\n");
    const std::filesystem::path control = folder_ / "control.txt";
    write_file(control, "# runs\n--version\x01\n");
    // A batch file of the name an extracted bitmap takes: the module's plate, 4096.bmp.
    const std::filesystem::path extracted = folder_ / "out" / "4096.bmp";
    std::filesystem::create_directory(folder_ / "out");
    write_file(extracted, text(module_) + " --extract " + text(folder_ / "out") + " --force\n");
    const std::filesystem::path a_png = folder_ / "a.png";
    // The panel.cfg in capitals, through a folder that is not there and back.
    const std::string panel_again = text(folder_ / "nirgends" / ".." / "PANEL.CFG");
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string said;  // the whole line after "gaugehost: "
    } cases[] = {
        {"a batch line with a control character", {"--batch", text(control)},
         text(control) + ":2: column 10: control character 0x1; remove it"},
        {"--png onto the panel.cfg", {"--panel", text(panel_), "--png", text(panel_)},
         "--png " + text(panel_) + " is the panel.cfg " + text(panel_) + ": it would be replaced; write it elsewhere"},
        {"--png onto the panel.cfg spelled otherwise", {"--panel", text(panel_), "--png", panel_again},
         "--png " + panel_again + " is the panel.cfg " + text(panel_) + ": it would be replaced; write it elsewhere"},
        {"--png onto the panel's background", {"--panel", text(panel_), "--png", text(background_)},
         "--png " + text(background_) + " is the background " + text(background_) +
             ": it would be replaced; write it elsewhere"},
        {"--record onto the scenario", {text(module_), "--scenario", text(scenario_), "--record", text(scenario_)},
         "--record " + text(scenario_) + " is the scenario " + text(scenario_) + ": it would be replaced; write it elsewhere"},
        {"--record onto a hard link of the scenario",
         {text(module_), "--scenario", text(scenario_), "--record", text(linked_scenario_)},
         "--record " + text(linked_scenario_) + " is the scenario " + text(scenario_) +
             ": it would be replaced; write it elsewhere"},
        {"--png onto the module", {text(module_), "--png", text(module_)},
         "--png " + text(module_) + " is the module " + text(module_) + ": it would be replaced; write it elsewhere"},
        {"--png and --record onto one file not there yet",
         {text(module_), "--png", text(a_png), "--record", text(folder_ / "A.PNG")},
         "--record " + text(folder_ / "A.PNG") + " is the file of --png " + text(a_png) +
             " too; give each a file of its own"},
        {"a batch line's --png onto the batch file", {"--batch", text(batch)},
         "--png " + text(batch) + " is the batch file " + text(batch) + ": it would be replaced; write it elsewhere"},
        {"--extract onto the batch file", {"--batch", text(extracted)},
         "--extract " + text(extracted) + " is the batch file " + text(extracted) +
             ": it would be replaced; write it elsewhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = files_below(folder_);
        const ProgramRun run = gaugehost(c.arguments);
        EXPECT_EQ(run.exit_code, gaugetest::exit_bad_arguments) << run.err;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), "gaugehost: " + c.said + "\n");
        EXPECT_EQ(files_below(folder_), before) << "nothing written, nothing changed";
    }
}

}  // namespace
