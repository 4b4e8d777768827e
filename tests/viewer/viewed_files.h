// What the viewer tests open and compare with: the built modules, the example panel,
// gaugehost and the malformed fixtures, as the test program's arguments name them; and
// panel.cfg files of a test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "load/dib.h"
#include "scratch_folder.h"
#include "view/viewer.h"

namespace viewer_test {

std::filesystem::path module_path(const std::string& module);
std::filesystem::path fixture_path(const std::string& fixture);
std::filesystem::path example_panel();
std::filesystem::path gauges_folder();

std::filesystem::path gaugehost_program();
// gaugehost run with the arguments.
gaugetest::ProgramRun gaugehost(const std::vector<std::string>& arguments);
// The run's one error line without gaugehost's name before it and the line end; fails the
// test where standard error holds anything else.
std::string gaugehost_error(const gaugetest::ProgramRun& run);
// Every line of the run's standard error without gaugehost's name before it: its errors and
// its warnings ("warning: ...").
std::vector<std::string> gaugehost_lines(const gaugetest::ProgramRun& run);

// gaugehost's still of the panel's window with the arguments.
panelhost::Pixels gaugehost_still(const std::filesystem::path& panel, const std::string& window,
                                  std::vector<std::string> arguments = {});

// Whether the viewer opened the request; the error where it did not.
testing::AssertionResult opens(gaugeview::Viewer& viewer, const gaugeview::ViewRequest& request);
void ticks(gaugeview::Viewer& viewer, int count);
// The value of the side panel's line of that label.
std::string line_value(const std::vector<gaugeview::SideLine>& lines, const std::string& label);
// The part of the picture inside a box.
panelhost::Pixels cut(const panelhost::Pixels& picture, PIXPOINT left_top, PIXPOINT size);
bool same_pixels(const panelhost::Pixels& a, const panelhost::Pixels& b);

gaugeview::ViewRequest module_request(const std::string& module);
gaugeview::ViewRequest example_panel_request();

// A panel folder: copies of the modules, and a panel.cfg of the text; returns the panel.cfg.
std::filesystem::path panel_file(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& modules,
                                 const std::string& text);
// The same, the panel.cfg a [Window00] section of the lines.
std::filesystem::path panel_with(const gaugetest::ScratchFolder& folder,
                                 const std::vector<std::filesystem::path>& modules, const std::string& window_lines);

// A background as a panel's folder holds one: an uncompressed 24-bit Windows BMP, every
// pixel `colour` but a box of pure black, which the window shows through.
struct Background {
    PIXPOINT size;
    panelhost::Rgba colour;
    PIXPOINT black_at;
    PIXPOINT black_size;
};
void write_background(const std::filesystem::path& bmp, const Background& background);

// The gear in two windows of a panel: "Lamps", the gear lamps on a background of their own,
// and "Handle" (ident 2001), the gear handle on a colour. Points are in window pixels.
namespace two_windows {
inline constexpr PIXPOINT lamps_at{10, 6};
inline constexpr PIXPOINT lamps_size{67, 68};
inline constexpr PIXPOINT lamps_click{10 + 30, 6 + 30};
inline constexpr PIXPOINT handle_click{12 + 7, 8 + 40};  // the handle at (12, 8), 15 x 75
inline constexpr PIXPOINT handle_window_size{40, 90};
inline constexpr Background lamps_background{
    .size = {100, 80}, .colour = {90, 70, 50, 255}, .black_at = {84, 64}, .black_size = {12, 12}};
// Writes the panel.cfg, its background and the modules into the folder; returns the panel.cfg.
std::filesystem::path write_panel(const std::filesystem::path& folder);
}  // namespace two_windows

// A window to lay out, its design units half its background's pixels at scale 1 (size_mm
// twice the bitmap's size), in a file of CRLF line ends with a comment: the gear lamps and
// handle sized by w and h, and the selector at its default width, lying over the handle's
// lower part. Points are in the picture's pixels at scale 1.
namespace layout_panel {
inline constexpr const char* text =
    "// Laid out by the tests.\r\n"
    "[Window00]\r\n"
    "file=layout.bmp\r\n"
    "size_mm=400,240\r\n"
    "gauge00=wheellamps!wheellamps, 20, 20, 134, 136\r\n"
    "gauge01=wheelhandle!wheelhandle, 200, 40, 30, 150\r\n"
    "gauge02=splitswitch!splitswitch, 220, 100\r\n";
inline constexpr PIXPOINT lamps_middle{43, 44};     // the lamps at (10, 10), 67 x 68
inline constexpr PIXPOINT handle_at{100, 20};       // 15 x 75
inline constexpr PIXPOINT handle_size{15, 75};
inline constexpr PIXPOINT handle_alone{107, 30};    // above the selector
inline constexpr PIXPOINT selector_at{110, 50};     // 50 x 47: 100 units wide, its bitmap's shape
inline constexpr PIXPOINT selector_size{50, 47};
inline constexpr PIXPOINT over_both{112, 70};       // the handle under the selector, off its handles
inline constexpr PIXPOINT nothing_there{60, 105};
inline constexpr Background background{
    .size = {200, 120}, .colour = {60, 70, 80, 255}, .black_at = {186, 106}, .black_size = {10, 10}};
// Writes the panel.cfg, its background and the modules, speeddial's among them to add, into
// the folder; returns the panel.cfg.
std::filesystem::path write_panel(const std::filesystem::path& folder);
}  // namespace layout_panel

}  // namespace viewer_test
