// gaugehost --panel on the example panel.cfg of the install folder: every gauge drawn at its
// place and size over the window's background, the mouse reaching the gauge under the pointer in
// panel pixels, the half-size quadrant's levers answering for its drawn height; and a wrong
// panel.cfg refused with the line that is wrong.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "draw/raster.h"
#include "load/bmp_file.h"
#include "png_reader.h"
#include "printers.h"
#include "report_json.h"
#include "tool_runs.h"

namespace {

using gaugetest::Json;
using module_tools::gaugehost;
using namespace std::string_literals;

// Where the example panel.cfg places the gauges the tests look at.
constexpr int quadrant_left_px = 330, quadrant_top_px = 10;  // drawn 167 x 159, half size
// The lamps are 67 x 68 here, so they cover x 520 to 586 and y 10 to 77. The tests add an offset
// inside the lamps to these, such as 30, 30 for the window point 550,40.
constexpr int lamps_left_px = 520, lamps_top_px = 10;        // drawn at the bitmaps' size

// Adds the options every run on the example panel needs before those of the test. The modules'
// folder is always named, since the example's own folder is not relied on to hold them.
std::vector<std::string> panel_run(std::vector<std::string> more) {
    std::vector<std::string> arguments{"--panel", module_tools::example_panel().string(), "--gauges",
                                       module_tools::gauges_folder().string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Writes a point as the options take it, "x,y". The clicks, the hover and the traces use it as
// well as the drags.
std::string drag(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// A run of the example panel with --json, parsed.
Json panel_report(std::vector<std::string> more) {
    // The report is parsed even when the exit code is wrong: a fatal check cannot be used in a
    // function that returns a value. This helper suits only runs that are meant to succeed.
    more.push_back("--json");
    const gaugetest::ProgramRun run = gaugehost(panel_run(std::move(more)));
    EXPECT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
    return gaugetest::parse_json(run.out);
}

// Compares each placement of the example with the report. A gauge's name can differ from its
// module's, as with quadlevers in powerquad, so both are matched.
TEST(Panel, PlacesEveryGaugeOfTheExampleAtItsSize) {
    const Json report = panel_report({});
    EXPECT_EQ(report["format"], 2);
    EXPECT_EQ(report["panel"]["window"], "Window00");
    EXPECT_EQ(report["panel"]["size_panel_px"], Json({{"width", 640}, {"height", 480}}));
    const struct {
        const char* module;
        const char* gauge;
        int x, y, width, height;
        double scale;  // 0: not checked
    } placements[] = {
        {"speeddial", "speeddial", 10, 10, 302, 302, 1},   {"powerquad", "quadlevers", 330, 10, 167, 159, 0},
        {"wheellamps", "wheellamps", 520, 10, 67, 68, 1},  {"wheelhandle", "wheelhandle", 540, 100, 15, 75, 0},
        {"ignitepanel", "ignitepanel", 330, 200, 62, 66, 0}, {"splitswitch", "splitswitch", 420, 200, 31, 29, 0},
    };
    // Copied into a list once, which the search below goes through for every placement.
    const std::vector<Json> gauges = report["gauges"];
    for (const auto& placed : placements) {
        SCOPED_TRACE(placed.module);
        Json fields = {{"module", placed.module},
                       {"gauge", placed.gauge},
                       {"box_panel_px", {{"x", placed.x}, {"y", placed.y}, {"width", placed.width}, {"height", placed.height}}}};
        // The scale is asked for only where a gauge is drawn at its own size. For the others the
        // box alone decides.
        if (placed.scale != 0) fields["scale"] = placed.scale;
        // Exactly one entry has to carry all the fields. None means a wrong place or size, more
        // than one a gauge loaded twice; the message shows both what was sought and the whole
        // list.
        EXPECT_EQ(gaugetest::matching(gauges, fields).size(), 1u) << fields.dump() << "\nin " << report["gauges"].dump();
    }
}

// The module has to work out its values from the height it is drawn at. With the height of the
// full-size bitmap, the same pointer position would give another value.
TEST(Panel, DragsOnTheHalfSizeQuadrantSendTheValuesForItsDrawnHeight) {
    // Gauge pixels of the quadrant as drawn (159 high); the power column starts at x 18 and
    // the prop column at x 79 at this size.
    const struct {
        // x 25 lies in the power column and x 90 in the prop column. From y 16 to y 79 the power
        // value falls by 7213 over 63 rows, about 114 a row, yet from y 15 to y 16 by only 12: the
        // first case pins the end of the range, where the value stops at 16384. The last two cases
        // share a height and differ in event and value, so each lever has its own range.
        int x, y;
        const char* event;
        int value;
    } cases[] = {
        {25, 15, "0x1011c", 16384},
        {25, 16, "0x1011c", 16372},
        {25, 79, "0x1011c", 9159},
        {90, 79, "0x10183", 8243},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("quadrant pixel " + drag(c.x, c.y));
        // The option takes window pixels, so the quadrant's corner is added: its pixel 25,15 is
        // passed as 355,25.
        const Json report = panel_report({"--drag", drag(quadrant_left_px + c.x, quadrant_top_px + c.y)});
        ASSERT_EQ(report["mouse_actions"].size(), 1u);
        EXPECT_EQ(gaugetest::matching({report["mouse_actions"][0]},
                                      {{"gauge", "quadlevers"}, {"line", 11}, {"result", "mouse function"}}).size(), 1u)
            << report["mouse_actions"].dump();
        // The whole list is compared, so a second event from the same drag fails. The source is
        // "module" because the gauge's mouse function sends the event itself.
        EXPECT_EQ(report["key_events"], Json::array({{{"event", c.event}, {"value", c.value}, {"source", "module"}}}));
    }
}

// Two clicks in one run, the first 30, 30 into the lamps and the second where no gauge lies. Each
// gets an entry in the order given, but only the first may send an event.
TEST(Panel, ClicksReachTheGaugeUnderThePointerOnly) {
    const Json report = panel_report({"--click", drag(lamps_left_px + 30, lamps_top_px + 30), "--click", drag(600, 400)});
    const Json& actions = report["mouse_actions"];
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(gaugetest::matching({actions[0]}, {{"gauge", "wheellamps"}, {"line", 12}, {"result", "key event"}}).size(), 1u)
        << actions.dump();
    // A click that hits nothing is still reported, with null for the gauge and the line. The whole
    // object is compared, so these fields have to be present and not merely left out.
    EXPECT_EQ(actions[1], Json::parse(R"({"action": "click", "point_panel_px": {"x": 600, "y": 400}, "gauge": null,
                                          "line": null, "result": "nothing"})"));
    // The source is "mouse area" here: the host sends the event that the gauge's area names,
    // without a mouse function of the module.
    EXPECT_EQ(report["key_events"], Json::parse(R"([{"event": "0x10022", "value": 0, "source": "mouse area"}])"));
}

TEST(Panel, DrawsEachGaugeAsItDrawsAloneOverTheWindowsBackground) {
    // The window's background bitmap, the size of the window, drawn where no gauge draws; its
    // pure black pixels are see-through. By night it is dimmed as the gauges' unlit parts are.
    const std::string bmp = module_tools::file_text(module_tools::example_panel().parent_path() / "main_panel.bmp");
    // The bitmap's bytes are decoded with the host's own reader, so this test compares how the
    // pixels are placed and dimmed, not how they are read.
    const panelhost::Pixels background =
        panelhost::decode_bmp_file({reinterpret_cast<const std::uint8_t*>(bmp.data()), bmp.size()});
    const struct {
        const char* when;
        std::vector<std::string> more;
        bool night;
    } cases[] = {
        {"by day", {}, false},
        {"by night", {"--night"}, true},
    };
    module_tools::ScratchFolder folder("panel_png");
    const std::filesystem::path panel_png = folder.path() / "panel.png", lamps_png = folder.path() / "lamps.png";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // The colour the window should show where no gauge draws. Black is looked for in the
        // bitmap's own pixel, before any dimming, since a dark pixel that dims to black is still
        // drawn. Window and bitmap are the same size, so the coordinates need no scaling.
        const auto window_at = [&](int x, int y) {
            const panelhost::Rgba under = background.at(x, y);
            if (under.r == 0 && under.g == 0 && under.b == 0) return panelhost::nothing_drawn;
            return c.night ? panelhost::dimmed(under) : under;
        };
        // Both runs get the same tokens and the same time of day. The lamps then show the same
        // state in the panel as alone, and any difference comes from the panel's drawing.
        std::vector<std::string> tokens{"--token", "332=16383", "--token", "333=8000"};
        tokens.insert(tokens.end(), c.more.begin(), c.more.end());
        std::vector<std::string> arguments = panel_run({"--png", panel_png.string()});
        arguments.insert(arguments.end(), tokens.begin(), tokens.end());
        ASSERT_EQ(gaugehost(arguments).exit_code, module_tools::exit_ok);
        arguments = {module_tools::module_path("wheellamps").string(), "--png", lamps_png.string()};
        arguments.insert(arguments.end(), tokens.begin(), tokens.end());
        ASSERT_EQ(gaugehost(arguments).exit_code, module_tools::exit_ok);

        // The two pictures are overwritten in each pass, so they are read back before the next one
        // starts.
        const panelhost::Pixels panel = gaugetest::read_png(panel_png), lamps = gaugetest::read_png(lamps_png);
        ASSERT_EQ(panel.width, background.width);
        ASSERT_EQ(panel.height, background.height);
        EXPECT_EQ(panel.at(600, 400), window_at(600, 400)) << "where no gauge lies";
        EXPECT_EQ(panel.at(0, 0), panelhost::nothing_drawn) << "the background's black corner";
        // The width fixes that the lamps were drawn alone at the size they have in the panel,
        // without which the pixels could not be compared one to one.
        ASSERT_EQ(lamps.width, 67);
        for (int y = 0; y < lamps.height; ++y) {
            for (int x = 0; x < lamps.width; ++x) {
                const panelhost::Rgba alone = lamps.at(x, y);
                // Where the lamps alone leave a pixel fully see-through, the window's background
                // has to show; anywhere else the lamps' own pixel has to stand unchanged.
                const panelhost::Rgba expected = alone.a == 0 ? window_at(lamps_left_px + x, lamps_top_px + y) : alone;
                // Stops at the first wrong pixel. A shift by one would otherwise report a large
                // part of the 4556 pixels.
                ASSERT_EQ(panel.at(lamps_left_px + x, lamps_top_px + y), expected)
                    << "lamps pixel (" << x << ", " << y << ")";
            }
        }
    }
}

// With no picture or report asked for, the run sums itself up on standard output. One update is
// the default. The hover does nothing here, as it lies off the gauges, but it is still told.
TEST(Panel, ARunWithoutJsonOrPngPrintsOneLine) {
    const gaugetest::ProgramRun run =
        gaugehost(panel_run({"--click", drag(lamps_left_px + 30, lamps_top_px + 30), "--hover", drag(600, 400)}));
    ASSERT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
    EXPECT_EQ(run.out, "Window00 of " + module_tools::example_panel().string() +
                           ", 6 gauges: 640 x 480 px, 1 update, 1 key event sent (0x10022 value 0), hover at 600,400: "
                           "no mouse area\n");
    EXPECT_EQ(run.err, "");
}

// A module not found is named with the --gauges folder as it was written.
TEST(Panel, NamesModulesInThePathStyleOfTheGaugesFolder) {
    // The scratch folder holds no modules, so the search fails in every style of path. The message
    // has to give the folder exactly as typed, without turning its slashes or making it absolute.
    module_tools::ScratchFolder folder("path_style");
    for (const module_tools::TypedFolder& gauges : module_tools::typed_folders(folder.path())) {
        SCOPED_TRACE(gauges.typed);
        const gaugetest::ProgramRun run =
            gaugehost({"--panel", module_tools::example_panel().string(), "--gauges", gauges.typed});
        EXPECT_EQ(run.exit_code, module_tools::exit_bad_module);
        EXPECT_NE(run.err.find("module speeddial.gau not found in " + gauges.typed + ": "), std::string::npos) << run.err;
    }
}

TEST(Panel, FindsTheModulesBesideThePanelCfgByDefault) {
    module_tools::ScratchFolder folder("beside");
    // copy_file throws if the target exists or the source is not a plain file. The example's
    // folder may therefore hold neither subfolders nor modules of the same names as those copied
    // next.
    for (const auto& file : std::filesystem::directory_iterator(module_tools::example_panel().parent_path())) {
        std::filesystem::copy_file(file.path(), folder.path() / file.path().filename());
    }
    for (const std::string& module : module_tools::module_names()) {
        std::filesystem::copy_file(module_tools::module_path(module), folder.path() / (module + ".gau"));
    }
    // No --gauges here, which is the point of the test: the modules can only come from the folder
    // of the panel file.
    const gaugetest::ProgramRun run = gaugehost({"--panel", (folder.path() / "panel.cfg").string(), "--json"});
    ASSERT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
    const std::vector<Json> gauges = gaugetest::parse_json(run.out)["gauges"];
    EXPECT_EQ(gaugetest::with_field(gauges, "gauge", "quadlevers").size(), 1u);
}

TEST(Panel, AWrongPanelCfgIsRefusedNamingItsLine) {
    const std::string head = "[Window Titles]\nWindow00=Main\n\n[Window00]\n";  // lines 1 to 4
    const struct {
        const char* fault;
        // A string and not a character pointer, since one case holds a NUL. The s suffix on that
        // literal keeps what follows the NUL. Columns count from 1: "gauge00=shell32.dll" is 19
        // characters, so the NUL is at column 20.
        std::string text;
        const char* said;
    } cases[] = {
        {"size not a number", head + "size_mm=640,big\n", "panel.cfg:5: size_mm height: not a whole number"},
        {"size with one number", head + "size_mm=640\n", "panel.cfg:5: size_mm: expected WIDTH,HEIGHT"},
        {"colour out of range", head + "size_mm=64,48\nbackground_color=0,300,0\n", "panel.cfg:6: background_color out of range"},
        {"no module!gauge", head + "size_mm=64,48\ngauge00=wheellamps, 0, 0\n", "panel.cfg:6: expected module!gauge"},
        {"no y", head + "size_mm=64,48\ngauge00=wheellamps!wheellamps, 0\n", "panel.cfg:6: expected module!gauge"},
        {"zero width", head + "size_mm=64,48\n\ngauge00=wheellamps!wheellamps, 0, 0, 0, 68\n", "panel.cfg:7: w out of range"},
        {"no such module", head + "size_mm=64,48\ngauge00=nosuch!nosuch, 0, 0\n", "panel.cfg:6: "},
        {"no such gauge", head + "size_mm=64,48\ngauge00=powerquad!powerquad, 0, 0\n", "panel.cfg:6: "},
        {"line that is no setting", head + "size_mm=64,48\ngauge00\n", "panel.cfg:6: expected KEY=VALUE"},
        {"no size", head + "gauge00=wheellamps!wheellamps, 0, 0\n", "panel.cfg:4: [Window00] has neither size_mm nor a background"},
        {"no window", "; no window\n", "panel.cfg: no window section"},
        {"a value wrong before a comment", head + "size_mm=64,48\ngauge00=wheellamps!wheellamps, 0, y // lamps\n",
         "panel.cfg:6: y: not a whole number"},
        {"a NUL in a module name", head + "size_mm=64,48\ngauge00=shell32.dll\0!x, 0, 0\n"s,
         "panel.cfg:6: column 20: control character 0x0"},
        {"a control character", head + "size_mm=64,48\nbackground_color=1,2,3\x1b\n",
         "panel.cfg:6: column 23: control character 0x1b"},
        {"a module above the folder", head + "size_mm=64,48\ngauge00=../wheellamps!wheellamps, 0, 0\n",
         "panel.cfg:6: module ../wheellamps: name a module inside the gauges folder"},
        {"a module deeper above", head + "size_mm=64,48\ngauge00=sub\\..\\..\\x!x, 0, 0\n",
         "panel.cfg:6: module sub\\..\\..\\x: name a module inside the gauges folder"},
        {"a rooted module", head + "size_mm=64,48\ngauge00=\\windows\\x!x, 0, 0\n", "panel.cfg:6: module \\windows\\x: "},
        {"a module on a drive", head + "size_mm=64,48\ngauge00=C:x!x, 0, 0\n", "panel.cfg:6: module C:x: "},
    };
    module_tools::ScratchFolder folder("wrong_panel");
    const std::filesystem::path path = folder.path() / "panel.cfg";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        module_tools::write_file(path, c.text);
        const gaugetest::ProgramRun run =
            gaugehost({"--panel", path.string(), "--gauges", module_tools::gauges_folder().string()});
        EXPECT_EQ(run.exit_code, module_tools::exit_bad_module);
        // Only the start of the message is compared, as several cases leave the rest open.
        // Searching backwards from position 0 can find a match only at the very beginning.
        EXPECT_EQ(run.err.rfind(std::string("gaugehost: ") + c.said, 0), 0u) << run.err;
        // The first line feed has to be the last character, so the fault is told in one line and
        // nothing follows from it further on.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "not one line: " << run.err;
    }
}

TEST(Panel, ReadsPanelFilesAsTheyAreWritten) {
    // Each file places the selector plate (31 x 29, drawn everywhere) at (10, 12) of a
    // 128 x 128 window of the colour 1, 2, 3, at its default width of 100: 100 x 94.
    const std::string window = "[Window00]\nsize_mm=128,128\nbackground_color=1,2,3\n";
    // Without w and h the plate takes the default width, and its height follows from the plate's
    // shape: 100 * 29 / 31 is 93.5, drawn as 94.
    const std::string gauge = "gauge00=splitswitch!splitswitch, 10, 12\n";
    const struct {
        const char* form;
        // Each form has to give the same picture. In the last one [Window01] stands before
        // [Window00] and is full of faults, yet the run succeeds: Window00 is the one drawn, and
        // the lines of a window that is not drawn do not stop it.
        std::string text;
    } cases[] = {
        {"as the example writes it", window + gauge},
        {"a comment after a value", window + "gauge00=splitswitch!splitswitch, 10, 12 // the selector\n"},
        {"comment and blank lines", "; aircraft panel\n// windows\n\n" + window + "\n; gauges\n" + gauge},
        {"names in any case, spaces around = and ,",
         "[WINDOW00]\n SIZE_MM = 128 , 128\nBackground_Color=1,2,3\n  Gauge00 = splitswitch!splitswitch ,  10 ,12  \n"},
        {"tabs between fields", window + "gauge00=splitswitch!splitswitch,\t10,\t12\n"},
        {"CRLF line ends", "[Window00]\r\nsize_mm=128,128\r\nbackground_color=1,2,3\r\n"
                           "gauge00=splitswitch!splitswitch, 10, 12\r\n"},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + window + gauge},
        {"other sections passed over",
         "[Window Titles]\nWindow00=Main\n[Window01]\nsize_mm=oops\ngauge00=nosuch!nosuch, x, y\n" + window + gauge +
             "[Views]\nzoom=1\n"},
    };
    module_tools::ScratchFolder folder("panel_forms");
    const std::filesystem::path path = folder.path() / "panel.cfg", png = folder.path() / "panel.png";
    // Has to agree with background_color=1,2,3, the setting that every form contains in some
    // spelling.
    const panelhost::Rgba window_colour{1, 2, 3, 255};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        module_tools::write_file(path, c.text);
        const gaugetest::ProgramRun run = gaugehost(
            {"--panel", path.string(), "--gauges", module_tools::gauges_folder().string(), "--png", png.string()});
        ASSERT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
        const panelhost::Pixels panel = gaugetest::read_png(png);
        ASSERT_EQ(panel.width, 128);
        ASSERT_EQ(panel.height, 128);
        EXPECT_EQ(panel.at(9, 12), window_colour) << "left of the plate";
        EXPECT_EQ(panel.at(10, 11), window_colour) << "above the plate";
        EXPECT_NE(panel.at(10, 12), window_colour) << "the plate's top-left corner";
        // The last pixel of the plate: 10 + 100 - 1 is 109 and 12 + 94 - 1 is 105. Together with
        // the checks at the top-left corner, this fixes both place and size to the pixel.
        EXPECT_NE(panel.at(109, 105), window_colour) << "the plate's bottom-right corner";
        EXPECT_EQ(panel.at(110, 106), window_colour) << "past the plate";
    }
}

}  // namespace
