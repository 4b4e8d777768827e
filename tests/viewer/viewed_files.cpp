/*
 * Gives the viewer tests their inputs and the means to compare a viewer with gaugehost. The paths
 * come from the test program's arguments by position, and from these are built the requests a
 * viewer opens and the command lines gaugehost is run with. A comparison runs gaugehost as a
 * process of its own, reads back the PNG it wrote and sets that beside the viewer's picture with
 * same_pixels. Panels of a test's own are written into a folder it gives, their modules copied in
 * beside the panel.cfg.
 */
#include "viewed_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "arguments.h"
#include "bitmap_bytes.h"
#include "file_contents.h"
#include "png_reader.h"

namespace viewer_test {

// The index is the place on the test program's command line: 0 the modules, 1 the panel, 2
// gaugehost, 3 the fixtures.
std::filesystem::path gauges_folder() { return gaugetest::argument(0, "the built modules' folder"); }
std::filesystem::path module_path(const std::string& module) { return gauges_folder() / (module + ".gau"); }
std::filesystem::path example_panel() { return gaugetest::argument(1, "the example panel.cfg"); }
std::filesystem::path fixture_path(const std::string& fixture) {
    return std::filesystem::path(gaugetest::argument(3, "the malformed fixtures' folder")) / (fixture + ".gau");
}

std::filesystem::path gaugehost_program() { return gaugetest::argument(2, "gaugehost.exe"); }

gaugetest::ProgramRun gaugehost(const std::vector<std::string>& arguments) {
    return gaugetest::run_program(gaugehost_program(), arguments);
}

// Empty standard error makes both sides of the line end test npos, so it is the prefix test that
// refuses it. What is refused comes back whole, to show in the caller's comparison.
std::string gaugehost_error(const gaugetest::ProgramRun& run) {
    const std::string prefix = "gaugehost: ";
    const bool one_line = run.err.starts_with(prefix) && run.err.find('\n') == run.err.size() - 1;
    EXPECT_TRUE(one_line) << "one line from gaugehost: " << run.err;
    // The last 1 is the line end: "gaugehost: bad\n" is 15 characters, less 11 and 1, which leaves
    // the 3 of "bad".
    return one_line ? run.err.substr(prefix.size(), run.err.size() - prefix.size() - 1) : run.err;
}

std::vector<std::string> gaugehost_lines(const gaugetest::ProgramRun& run) {
    const std::string prefix = "gaugehost: ";
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < run.err.size();) {
        // A last line without a line end gives npos, held here to the size; npos + 1 would wrap to
        // 0 and the loop would start over for ever.
        const std::size_t end = std::min(run.err.find('\n', start), run.err.size());
        const std::string line = run.err.substr(start, end - start);
        EXPECT_TRUE(line.starts_with(prefix)) << "a line from gaugehost: " << line;
        lines.push_back(line.starts_with(prefix) ? line.substr(prefix.size()) : line);
        start = end + 1;
    }
    return lines;
}

panelhost::Pixels gaugehost_still(const std::filesystem::path& panel, const std::string& window,
                                  std::vector<std::string> arguments) {
    const gaugetest::ScratchFolder folder("viewer_still");
    const std::filesystem::path png = folder.path() / "still.png";
    // The list is the function's own copy, so the caller's options can be set between the panel
    // and the output path.
    arguments.insert(arguments.begin(), {"--panel", panel.string(), "--window", window});
    arguments.insert(arguments.end(), {"--png", png.string()});
    const gaugetest::ProgramRun run = gaugehost(arguments);
    EXPECT_EQ(run.exit_code, 0u) << run.err;
    return gaugetest::read_png(png);
}

// An AssertionResult lets ASSERT_TRUE print the viewer's error; the optional alone would be true
// on failure.
testing::AssertionResult opens(gaugeview::Viewer& viewer, const gaugeview::ViewRequest& request) {
    const std::optional<std::string> error = viewer.open(request);
    if (error) return testing::AssertionFailure() << *error;
    return testing::AssertionSuccess();
}

void ticks(gaugeview::Viewer& viewer, int count) {
    for (int i = 0; i < count; ++i) viewer.tick();
}

// The first line of that label counts. The text for a missing one fails a comparison by name, and
// makes std::stod throw.
std::string line_value(const std::vector<gaugeview::SideLine>& lines, const std::string& label) {
    for (const gaugeview::SideLine& line : lines) {
        if (line.label == label) return line.value;
    }
    return "(no line " + label + ")";
}

panelhost::Pixels cut(const panelhost::Pixels& picture, PIXPOINT left_top, PIXPOINT size) {
    panelhost::Pixels part = panelhost::blank_picture(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        // Row by row at the part's own width: for a box 67 wide at (520, 10), index 67 is the
        // picture's (520, 11).
        for (int x = 0; x < size.x; ++x) part.rgba[y * size.x + x] = picture.at(left_top.x + x, left_top.y + y);
    }
    return part;
}

bool same_pixels(const panelhost::Pixels& a, const panelhost::Pixels& b) {
    // The sizes come first because std::equal reads as many pixels of b as a has.
    return a.width == b.width && a.height == b.height && std::equal(a.rgba.begin(), a.rgba.end(), b.rgba.begin());
}

gaugeview::ViewRequest module_request(const std::string& module) { return {.path = module_path(module)}; }

// The modules come from the build's folder here, while a panel made by panel_file has its own
// beside it and is opened without one.
gaugeview::ViewRequest example_panel_request() {
    return {.path = example_panel(), .panel = true, .gauges_folder = gauges_folder()};
}

std::filesystem::path panel_file(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& modules,
                                 const std::string& text) {
    std::filesystem::create_directories(folder);
    for (const std::filesystem::path& module : modules) {
        std::filesystem::copy_file(module, folder / module.filename(), std::filesystem::copy_options::overwrite_existing);
    }
    const std::filesystem::path panel = folder / "panel.cfg";
    // The unnamed stream closes at the end of the statement, so the file is complete before its
    // path is returned.
    std::ofstream(panel) << text;
    return panel;
}

std::filesystem::path panel_with(const gaugetest::ScratchFolder& folder,
                                 const std::vector<std::filesystem::path>& modules, const std::string& window_lines) {
    return panel_file(folder.path(), modules, "[Window00]\n" + window_lines);
}

void write_background(const std::filesystem::path& bmp, const Background& background) {
    const auto [width, height] = background.size;
    std::vector<std::vector<std::uint8_t>> rows;  // the bottom row first: blue, green, red
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t>& row = rows.emplace_back();
        for (int x = 0; x < width; ++x) {
            // The far edges are outside the box: 12 pixels from 84 are 84 to 95.
            const bool black = x >= background.black_at.x && x < background.black_at.x + background.black_size.x &&
                               y >= background.black_at.y && y < background.black_at.y + background.black_size.y;
            const panelhost::Rgba colour = black ? panelhost::Rgba{0, 0, 0, 255} : background.colour;
            row.insert(row.end(), {colour.b, colour.g, colour.r});
        }
    }
    gaugetest::write_file(bmp,
                          gaugetest::bmp_file({.width = width, .height = height, .bits_per_pixel = 24, .stored_rows = rows}));
}

namespace two_windows {

// The sizes and places in the text repeat the constants in the header, so a change to one needs
// the other: the lamps at 10, 6 are lamps_at, and size_mm=100,80 is the background's size, which
// makes a unit one pixel.
std::filesystem::path write_panel(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    write_background(folder / "lamps.bmp", lamps_background);
    return panel_file(folder, {module_path("wheellamps"), module_path("wheelhandle")}, R"(// The gear, in two windows.
[Window Titles]
Window00=Lamps
Window01=Handle

[Window00]
file=lamps.bmp
size_mm=100,80
gauge00=wheellamps!wheellamps, 10, 6, 67, 68

[Window01]
size_mm=40,90
background_color=30,60,90
ident=2001
gauge00=wheelhandle!wheelhandle, 12, 8, 15, 75
)");
}

}  // namespace two_windows

namespace layout_panel {

std::filesystem::path write_panel(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    write_background(folder / "layout.bmp", background);
    const std::filesystem::path panel =
        panel_file(folder, {module_path("wheellamps"), module_path("wheelhandle"), module_path("splitswitch"),
                            module_path("speeddial")}, "");
    // Written over the empty panel.cfg just made, since panel_file's stream is in text mode, where
    // Windows would turn this text's \r\n into \r\r\n.
    gaugetest::write_file(panel, text);
    return panel;
}

}  // namespace layout_panel

}  // namespace viewer_test
