/*
 * Writes a panel folder for the tests and lists the problems planted in it. The panel.cfg comes
 * from a table of lines, and the two backgrounds are computed pixel by pixel from the sizes and
 * colours in the header; panel_cfg() writes all three on its first call and afterwards only
 * returns the path. The table, the header's windows and boxes, and problems() describe the same
 * file, so a line added, moved or resized in the table has to be followed in the others.
 */
#include "fixture_panel.h"

#include <cstdint>

#include "bitmap_bytes.h"
#include "scratch_folder.h"
#include "tool_runs.h"

namespace fixture_panel {

namespace {

// Lines as numbered in the file: the comment is line 1.
constexpr const char* panel_lines[] = {
    "; Three windows: every form of gauge line, and a few mistakes",  // 1
    "[Window Titles]",
    "Window00=Main",
    "Window01=Radio",
    "",  // 5
    "[Window00]",
    "file=main.bmp",
    "size_mm=640,400",
    "ident=100",
    "zoom=2",  // 10: a key this host does not use
    "  gauge00 =splitswitch!splitswitch ,20,  20   // at its default width",
    "gauge01=wheellamps!wheellamps,200,20,134",
    "gauge02=ignitepanel!ignitepanel, 360, 20, 124, 132, 1",  // a field after h
    "gauge03=wheelhandle!wheelhandle, 620, 100, 30, 150",     // past the right edge
    "gauge04=nosuch!nosuch, 200, 260, 40, 40",                // 15
    "gauge05=wheellamps!nosuch, 300, 260, 60, 40",
    "",
    "[Window01]",
    "file=radio.bmp",
    "ident=10002",  // 20
    "gauge00=splitswitch!splitswitch, 40, 5, 62, 29",  // stretched
    "",
    "[Window02]",
    "size_mm=100,50",
    "background_color=10,20,30",
    "gauge00=splitswitch!splitswitch, 5, 5, 31, 29",
};

// Palette indexes of the 8-bit background.
constexpr std::uint8_t black_index = 0, top_index = 1, bottom_index = 2;

// True only near a side and near the top or bottom at once, so the edges between the corners keep
// their colour. In a width of 320 the columns are 0 to 3 and 316 to 319.
bool in_corner(int x, int y, PIXPOINT size) {
    const bool left = x < corner_px, right = x >= size.x - corner_px;
    const bool top = y < corner_px, bottom = y >= size.y - corner_px;
    return (left || right) && (top || bottom);
}

// 8-bit palettised, its bottom row stored first.
std::vector<std::uint8_t> main_background() {
    const PIXPOINT size = windows[0].size_px;
    // The palette's order has to match black_index, top_index and bottom_index, which the rows
    // store.
    gaugetest::DibFields fields{.width = size.x, .height = size.y, .palette = {{0, 0, 0, 255}, main_top, main_bottom}};
    for (int stored = 0; stored < size.y; ++stored) {
        // Row 0 as stored is y 199 of a picture 200 high.
        const int y = size.y - 1 - stored;
        std::vector<std::uint8_t>& row = fields.stored_rows.emplace_back();
        for (int x = 0; x < size.x; ++x) {
            row.push_back(in_corner(x, y, size) ? black_index : y < size.y / 2 ? top_index : bottom_index);
        }
    }
    return gaugetest::bmp_file(fields);
}

// 24-bit, its top row stored first.
std::vector<std::uint8_t> radio_background() {
    const PIXPOINT size = windows[1].size_px;
    // In a bitmap header a negative height means that the top row comes first.
    gaugetest::DibFields fields{.width = size.x, .height = -size.y, .bits_per_pixel = 24};
    for (int y = 0; y < size.y; ++y) {
        std::vector<std::uint8_t>& row = fields.stored_rows.emplace_back();
        for (int x = 0; x < size.x; ++x) {
            const panelhost::Rgba c = in_corner(x, y, size) ? panelhost::Rgba{0, 0, 0, 255} : y < size.y / 2 ? radio_top : radio_bottom;
            // A 24-bit bitmap stores blue, green, red. A row is 120 x 3 = 360 bytes, already a
            // multiple of four, so it needs no padding.
            row.insert(row.end(), {c.b, c.g, c.r});
        }
    }
    return gaugetest::bmp_file(fields);
}

// Built from the range, the string keeps zero bytes, where one built from a pointer would end at
// the first.
void write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    module_tools::write_file(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace

// Both statics are made on the first call, the folder before the path whose initialiser writes
// into it, and they last until the program ends.
const std::filesystem::path& panel_cfg() {
    static const gaugetest::ScratchFolder folder("fixture_panel");
    static const std::filesystem::path path = [] {
        std::string text;
        for (const char* line : panel_lines) text.append(line).append("\r\n");
        module_tools::write_file(folder.path() / "panel.cfg", text);
        write_bytes(folder.path() / "main.bmp", main_background());
        write_bytes(folder.path() / "radio.bmp", radio_background());
        return folder.path() / "panel.cfg";
    }();
    return path;
}

// The messages carry worked sizes. On Window00, at half a pixel a unit, gauge03 ends at (620 + 30)
// / 2 = 325, 5 px past 320. On Window01 w 62 is twice 31, so the height that keeps the shape is 2
// x 29 = 58.
std::vector<Problem> problems(const std::string& gauges) {
    return {
        {"Window00", 10, false, "zoom: not used by this host"},
        {"Window00", 13, false, "gauge02: the field after h, \"1\", is not used by this host"},
        {"Window00", 14, false,
         "gauge03 wheelhandle!wheelhandle: reaches 5 px past the right edge of the 320 x 200 px window; move it or make "
         "it smaller"},
        {"Window00", 15, true,
         "gauge04 nosuch!nosuch: not drawn: module nosuch.gau not found in " + gauges + ": copy it there or correct the name"},
        {"Window00", 16, true,
         "gauge05 wheellamps!nosuch: not drawn: " + gauges + "/wheellamps.gau" +
             ": no gauge named \"nosuch\" (it has: wheellamps); correct the line or the module"},
        {"Window01", 21, false,
         "gauge00 splitswitch!splitswitch: w 62 and h 29 stretch the gauge (its bitmap is 31 x 29 px); h 58 keeps its shape"},
    };
}

}  // namespace fixture_panel
