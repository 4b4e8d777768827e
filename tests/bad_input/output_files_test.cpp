// What gaugehost writes, and what it refuses to: no picture of no pixels, no bitmap that
// drawing would refuse, no file replaced unless asked, no file left half-written, no output
// lost to a standard output that refuses writes with success reported; and the panel.cfg
// gauges it refuses to draw beyond the largest scale.
#include <gtest/gtest.h>

#include "child_process.h"
#include "file_contents.h"
#include "gaugehost_exit_codes.h"
#include "inputs.h"
#include "load/dib.h"
#include "patched_module.h"
#include "scratch_folder.h"

namespace {

using bad_input::PatchedModule;
using bad_input::powerquad;
using gaugetest::exit_bad_arguments;
using gaugetest::exit_bad_module;
using gaugetest::exit_ok;
using gaugetest::exit_run_failed;
using gaugetest::file_text;
using gaugetest::ScratchFolder;
using gaugetest::write_file;

gaugetest::ProgramRun gaugehost_run(const std::vector<std::string>& arguments) {
    return gaugetest::run_program(bad_input::gaugehost(), arguments);
}

// The newline check alone would accept empty text, where both sides come to npos; the search for
// the message before it rules that out, so says must not be empty.
void expect_one_line(const gaugetest::ProgramRun& run, std::uint32_t exit_code, const std::string& says) {
    EXPECT_EQ(run.exit_code, exit_code) << run.err;
    EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
}

// Bare file names, not descending into subfolders and in no promised order; the tests use only how
// many there are.
std::vector<std::filesystem::path> files_in(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().filename());
    return files;
}

TEST(OutputFiles, APictureOfNoPixelsIsAnErrorAndNoFile) {
    const ScratchFolder folder("no_pixels");
    // The plate is 335 pixels wide, and 335 times 0.001 is about a third of a pixel, so the size
    // comes to 0. The scale itself is accepted: the exit code is that of a failed run, not of bad
    // arguments.
    const gaugetest::ProgramRun run =
        gaugehost_run({powerquad().string(), "--scale", "0.001", "--png", (folder.path() / "quadrant.png").string()});
    expect_one_line(run, exit_run_failed, "a picture of 0 x 0 pixels: nothing to write as PNG");
    EXPECT_TRUE(files_in(folder.path()).empty()) << "neither the picture nor a part of it is left";
}

TEST(OutputFiles, ExtractNeedsAFolderName) {
    expect_one_line(gaugehost_run({powerquad().string(), "--extract", ""}), exit_bad_arguments,
                    "--extract: expected a folder name");
}

TEST(OutputFiles, ExtractReplacesAFileOnlyWithForce) {
    const ScratchFolder scratch("extract_twice");
    const std::filesystem::path& folder = scratch.path();
    write_file(folder / "4096.bmp", "the user's own file");
    expect_one_line(gaugehost_run({powerquad().string(), "--extract", folder.string()}), exit_bad_arguments,
                    "4096.bmp: there already (--force replaces it)");
    EXPECT_EQ(file_text(folder / "4096.bmp"), "the user's own file");
    EXPECT_EQ(files_in(folder).size(), 1u) << "nothing written beside it";

    const gaugetest::ProgramRun forced = gaugehost_run({powerquad().string(), "--extract", folder.string(), "--force"});
    EXPECT_EQ(forced.exit_code, exit_ok) << forced.err;
    EXPECT_EQ(file_text(folder / "4096.bmp").substr(0, 2), "BM");
}

TEST(OutputFiles, ExtractRefusesABitmapThatDrawingRefusesAndWritesNone) {
    // The plate's bitmap header claiming 24 bits per pixel (its 16-bit field at byte 14).
    PatchedModule module(powerquad());
    // Stays empty if the module has no bitmap 0x1000, which the size check after the loop then
    // catches.
    std::vector<std::uint8_t> plate;
    for (const panelhost::Resource& resource : module.file().resources()) {
        if (resource.type == panelhost::rt_bitmap && resource.id == 0x1000) plate = resource.data;
    }
    // A bitmap info header is 40 bytes, and the copy below takes that many from the start of the
    // data.
    ASSERT_GT(plate.size(), 40u);
    std::vector<std::uint8_t> header(plate.begin(), plate.begin() + 40);
    std::vector<std::uint8_t> changed = header;
    // The field is little-endian, so its low byte comes first and setting that byte is enough for
    // 24.
    changed[14] = 24;
    // Both byte strings are 40 long, so nothing else in the module moves.
    module.replace(header, changed);
    const ScratchFolder module_folder("corrupt_bitmap");
    const std::filesystem::path patched = module.write(module_folder);
    // A second folder for the output, since the first already holds the patched module and could
    // not be expected to be empty.
    const ScratchFolder folder("corrupt_bitmap_out");
    expect_one_line(gaugehost_run({patched.string(), "--extract", folder.path().string()}), exit_bad_module,
                    "bitmap 4096: ");
    EXPECT_TRUE(files_in(folder.path()).empty());
}

// A panel of one gauge line in the folder beside a copy of powerquad.
std::filesystem::path panel_with(const ScratchFolder& folder, const std::string& gauge_line) {
    std::filesystem::copy_file(powerquad(), folder.path() / "powerquad.gau");
    write_file(folder.path() / "panel.cfg", "[Window00]\nsize_mm=400,400\n" + gauge_line + "\n");
    return folder.path() / "panel.cfg";
}

// Standard output that refuses every write, as on a full disk: the output is lost, and the
// run says so and fails rather than end as a success. A batch stops before its first line
// runs, at the separator it writes out first: the line's thread, left and ended, would be
// warned of.
TEST(OutputFiles, StandardOutputThatCannotBeWrittenFailsTheRun) {
    const ScratchFolder folder("refused_output");
    const std::filesystem::path batch = folder.path() / "batch.txt";
    const std::string module = bad_input::fixture_path("misbehaving_gauges").string();
    write_file(batch, module + " --gauge thread_left --updates 1\n" + module + " --gauge sound --updates 1\n");
    const std::vector<std::string> runs[] = {
        {powerquad().string(), "--updates", "2"},
        {powerquad().string(), "--updates", "2", "--json"},
        {powerquad().string(), "--dump"},
        {"--version"},
        {"--batch", batch.string()},
    };
    for (const std::vector<std::string>& arguments : runs) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const gaugetest::ProgramRun run = gaugetest::run_program(
            bad_input::gaugehost(), arguments, gaugetest::no_timeout, gaugetest::StandardOutput::refusing_writes);
        expect_one_line(run, exit_run_failed, "standard output cannot be written: what was printed there is lost");
    }
}

TEST(PanelFiles, AGaugeBeyondTheLargestScaleIsRefused) {
    // The plate is 335 pixels wide: 5427 is 16.2 times that, 5360 16 times.
    const ScratchFolder over_folder("scale_over"), largest_folder("scale_largest");
    const std::filesystem::path over = panel_with(over_folder, "gauge00=powerquad!quadlevers, 0, 0, 5427, 100");
    expect_one_line(gaugehost_run({"--panel", over.string()}), exit_bad_module,
                    "panel.cfg:3: gauge00 powerquad!quadlevers: not drawn: its box of 5427 x 100 px draws it at 16.2 times its size, more than 16; make it smaller");
    const std::filesystem::path largest = panel_with(largest_folder, "gauge00=powerquad!quadlevers, 0, 0, 5360, 100");
    const gaugetest::ProgramRun run = gaugehost_run({"--panel", largest.string()});
    EXPECT_EQ(run.exit_code, exit_ok) << run.err;
}

}  // namespace
