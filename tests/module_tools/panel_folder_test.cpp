// gaugehost on an aircraft's panel folder as a designer leaves it (fixture_panel.h): every
// window drawn in one run over its background, the lines that cannot be opened marked in
// their places and every problem named at once on its line; --check listing exactly the
// problems planted; --windows listing the windows; a window chosen by its section, title or
// ident; a window drawn larger with its background; a gauge that misuses the host as it runs
// closed and marked while the rest is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "draw/closed_mark.h"
#include "fixture_panel.h"
#include "pixels.h"
#include "png_reader.h"
#include "printers.h"
#include "report_json.h"
#include "tool_runs.h"

namespace {

using gaugetest::Json;
using module_tools::gaugehost;
using panelhost::Pixels;
using panelhost::Rgba;

// The modules' folder as the runs name it, and as their messages then name it.
std::string gauges() { return module_tools::gauges_folder().generic_string(); }

// Puts the options every run on the fixture needs ahead of `more`, so a test writes out just what
// it is about. The two folders are passed as strings: the panel file as the platform writes it,
// the modules' folder through gauges(), since the problems' messages repeat that folder and are
// compared as text.
std::vector<std::string> on_fixture(const std::vector<std::string>& more) {
    std::vector<std::string> arguments{"--panel", fixture_panel::panel_cfg().string(), "--gauges", gauges()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Cuts a run's output at its line feeds. A line feed at the very end adds no empty last line, and
// empty text gives an empty list, so "a\nb\n" becomes two entries. Blank lines between others are
// kept and would show up in an exact comparison.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The fixture's problems as told, those of `window` alone where one is given: "panel.cfg:15:
// ..." for an error, "warning: panel.cfg:10: ..." for a warning.
std::vector<std::string> told(const char* window = nullptr, const std::string& prefix = "") {
    std::vector<std::string> lines;
    // The lines come out in the order of the fixture's problem table, and the tests compare whole
    // lists in order. A problem added to the table therefore has to stand in line order, or the
    // comparisons with the program's output fail.
    for (const fixture_panel::Problem& problem : fixture_panel::problems(gauges())) {
        // The comparison is made on strings, so a window is matched by its text and not by the
        // address of a literal. With no window given, everything is kept.
        if (window && std::string(window) != problem.window) continue;
        lines.push_back(prefix + (problem.error ? "" : "warning: ") + "panel.cfg:" + std::to_string(problem.line) + ": " +
                        problem.message);
    }
    return lines;
}

// The same as --check's JSON and the reports' "problems" give them.
Json problem_facts(const char* window = nullptr) {
    // Starts as an empty array rather than a default Json, which is null. Window02 has no
    // problems, and its report has to equal [] there; a null would not compare equal.
    Json facts = Json::array();
    for (const fixture_panel::Problem& problem : fixture_panel::problems(gauges())) {
        if (window && std::string(window) != problem.window) continue;
        facts.push_back({{"file", "panel.cfg"},
                         {"line", problem.line},
                         {"severity", problem.error ? "error" : "warning"},
                         {"message", problem.message}});
    }
    return facts;
}

// The field names are those of "box_panel_px" in the reports and in the --windows listing, so a
// fixture box can be compared with either as a whole object.
Json box_json(const fixture_panel::Box& box) {
    return {{"x", box.position.x}, {"y", box.position.y}, {"width", box.size.x}, {"height", box.size.y}};
}

// Looks at the alpha alone. The colour stored in a see-through pixel is not part of what the tests
// promise.
bool transparent(const Rgba& c) { return c.a == 0; }

// Every window drawn by one --all-windows run into a folder, read back by section.
const std::map<std::string, Pixels>& drawn_windows() {
    // Both statics are made at the first call, the folder before the pictures since the run writes
    // into it. Later calls from other tests of the same process get the same pictures without a
    // second run, so a failure of the run is reported in whichever test calls first.
    static const module_tools::ScratchFolder folder("all_windows");
    static const std::map<std::string, Pixels> drawn = [] {
        // The slash at the end makes --png name a folder, into which the run writes one picture
        // for each window.
        const gaugetest::ProgramRun run = gaugehost(on_fixture({"--all-windows", "--png", folder.path().generic_string() + "/"}));
        // Two lines of Window00 cannot be opened, so the run ends with this code even though it
        // draws every window. The pictures are read all the same.
        EXPECT_EQ(run.exit_code, module_tools::exit_bad_module) << run.err;
        std::map<std::string, Pixels> pictures;
        for (const fixture_panel::Window& window : fixture_panel::windows) {
            // The host names each picture after its section, such as Window01.png. Reading them
            // into memory here keeps the tests apart from the files from then on.
            pictures[window.section] = gaugetest::read_png(folder.path() / (std::string(window.section) + ".png"));
        }
        return pictures;
    }();
    return drawn;
}

// Both ways of naming several pictures are run in full. Each has to yield the same set of sizes,
// tell the same problems on the error stream and leave standard output empty, since no --json is
// asked for.
TEST(PanelFolder, AllWindowsWritesEachWindowAtItsSizeIntoAFolderOrANamedFile) {
    module_tools::ScratchFolder folder("all_windows_named");
    const std::string into = folder.path().generic_string();
    // `png` is what is passed to the host, while `prefix` and `suffix` build the name expected for
    // each section. For Window01 the second form gives "panel-Window01.png", with {window}
    // replaced by the section. The "pictures" folder of the first form is not created by the test,
    // so the run has to make it.
    const struct {
        const char* form;
        std::string png;
        std::string prefix, suffix;  // around the section in each file's name
    } cases[] = {
        {"a folder, made where missing", into + "/pictures/", into + "/pictures/", ".png"},
        {"a name with {window}", into + "/panel-{window}.png", into + "/panel-", ".png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const gaugetest::ProgramRun run = gaugehost(on_fixture({"--all-windows", "--png", c.png}));
        EXPECT_EQ(run.exit_code, module_tools::exit_bad_module) << "two lines are not opened";
        EXPECT_EQ(run.out, "");
        // The whole list is compared, so a problem told twice, for instance once for each window
        // drawn, fails as surely as one left out.
        EXPECT_EQ(lines_of(run.err), told(nullptr, "gaugehost: ")) << "every problem of every window, in line order";
        for (const fixture_panel::Window& window : fixture_panel::windows) {
            SCOPED_TRACE(window.section);
            // A missing picture shows up here by its name, which is built apart from the host's
            // own naming.
            const Pixels picture = gaugetest::read_png(c.prefix + window.section + c.suffix);
            // The size expected is that of the window in pixels, which can differ from its size in
            // design units: Window00 is 640 x 400 units drawn as 320 x 200 pixels.
            EXPECT_EQ(picture.width, window.size_px.x);
            EXPECT_EQ(picture.height, window.size_px.y);
        }
    }
}

// The two backgrounds are stored in opposite row orders and different depths, and each has one
// colour above and another below. A reader that ignored the row order would swap the two colours
// in one of the windows, so points are taken from both halves.
TEST(PanelFolder, EachWindowShowsItsBackgroundTheRightWayUpAndSeeThroughWhereItIsBlack) {
    using fixture_panel::main_bottom, fixture_panel::main_top, fixture_panel::radio_bottom, fixture_panel::radio_top;
    const Rgba see_through{0, 0, 0, 0};
    // The points are in window pixels, counted from the top left. Window00 is 320 x 200, so (319,
    // 199) is its last pixel; Window01 is 120 x 80, so (0, 79) and (119, 0) are its lower left and
    // upper right corners. The pair (3, 3) and (4, 4) pins the edge of the black corner to the
    // pixel.
    const struct {
        const char* window;
        int x, y;
        Rgba expected;
    } points[] = {
        {"Window00", 270, 20, main_top},       {"Window00", 250, 180, main_bottom},  // 8-bit, bottom-up
        {"Window00", 4, 4, main_top},          {"Window00", 0, 0, see_through},
        {"Window00", 3, 3, see_through},       {"Window00", 319, 199, see_through},
        {"Window01", 110, 10, radio_top},      {"Window01", 100, 70, radio_bottom},  // 24-bit, top-down
        {"Window01", 0, 79, see_through},      {"Window01", 119, 0, see_through},
        {"Window02", 90, 40, fixture_panel::untitled_colour},                            // no background
    };
    for (const auto& p : points) {
        SCOPED_TRACE(std::string(p.window) + " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
        const Pixels& picture = drawn_windows().at(p.window);
        const Rgba got = picture.at(p.x, p.y);
        // See-through points are judged by alpha only, and the pixel is described on failure.
        // Every other point has to match in all four channels, so a background drawn with the
        // right colour but a wrong alpha fails too.
        if (transparent(p.expected)) {
            EXPECT_TRUE(transparent(got)) << gaugetest::describe_pixel(picture, p.x, p.y);
        } else {
            EXPECT_EQ(got, p.expected);
        }
    }
}

// The plate is drawn to its edges: its box's corners show it, the pixels just past them the
// background.
void expect_drawn_in(const Pixels& picture, const fixture_panel::Box& box, const Rgba& around) {
    // `right` and `bottom` are the last pixels inside the box, hence the minus one: a box at x 10
    // that is 50 wide ends at x 59, and x 60 is already past it. An error of one pixel in placing
    // or stretching then shows at a corner or just beyond it.
    const int left = box.position.x, top = box.position.y;
    const int right = left + box.size.x - 1, bottom = top + box.size.y - 1;
    // The corners need only differ from the background and be opaque; the plate's own colours are
    // not fixed here. The first pair is written out with its type so that the plain braces after
    // it can take the same type.
    for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
        SCOPED_TRACE("corner (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        EXPECT_NE(picture.at(x, y), around);
        EXPECT_FALSE(transparent(picture.at(x, y)));
    }
    // These pixels are read without a range check here, so the box has to lie at least one pixel
    // inside the picture on each side, and everything next to these corners has to be of the one
    // colour `around`.
    for (const auto& [x, y] : {std::pair{left - 1, top}, {right + 1, top}, {left, top - 1}, {left, bottom + 1}, {right + 1, bottom}}) {
        SCOPED_TRACE("past the box (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        EXPECT_EQ(picture.at(x, y), around);
    }
}

// Covers the two ways a gauge line can set its size. Window01 gives both w and h, so width and
// height are stretched apart from each other: 31 becomes 62 while 29 stays. Window00 gives
// neither, and the host falls back on its default width.
TEST(PanelFolder, GaugesTakeTheirBoxesInWindowPixels) {
    {
        SCOPED_TRACE("Window01: w 62, h 29 stretch the 31 x 29 plate across alone");
        expect_drawn_in(drawn_windows().at("Window01"), fixture_panel::stretched_switch, fixture_panel::radio_top);
    }
    {
        // Window00 has 640 x 400 units on 320 x 200 pixels, which is half a pixel a unit, so the
        // default of 100 units comes out 50 pixels wide. Taking the 100 as pixels would draw the
        // plate over the pixel checked at its right.
        SCOPED_TRACE("Window00: neither w nor h: 100 units wide at half a pixel a unit");
        expect_drawn_in(drawn_windows().at("Window00"), fixture_panel::default_width_switch, fixture_panel::main_top);
    }
}

// A line that fails to open still has a box, and the designer has to see where it is. One case has
// no such module, the other a module without the named gauge; both are marked in the same way, in
// the box that the line gives.
TEST(PanelFolder, LinesThatCannotBeOpenedAreMarkedInTheirBoxes) {
    const Pixels& picture = drawn_windows().at("Window00");
    for (const auto& [what, box] : {std::pair{"unknown module", fixture_panel::unknown_module},
                                    std::pair{"unknown gauge", fixture_panel::unknown_gauge}}) {
        SCOPED_TRACE(what);
        const int left = box.position.x, top = box.position.y;
        const int right = left + box.size.x - 1, bottom = top + box.size.y - 1;
        // The mark reaches all four corners of the box, with the same inclusive ends as for a
        // drawn plate.
        for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
            EXPECT_EQ(picture.at(x, y), panelhost::closed_mark_red) << "corner (" << x << ", " << y << ")";
        }
        // Both boxes lie in the lower half of the window, so the pixels beside them have to keep
        // the lower background colour. A mark that spilled over its box would change them.
        EXPECT_EQ(picture.at(left - 1, top), fixture_panel::main_bottom) << "left of the mark";
        EXPECT_EQ(picture.at(right + 1, bottom), fixture_panel::main_bottom) << "right of the mark";
    }
}

TEST(PanelFolder, AllWindowsJsonIsTheListOfEachWindowsReport) {
    const gaugetest::ProgramRun run = gaugehost(on_fixture({"--all-windows", "--json"}));
    EXPECT_EQ(run.exit_code, module_tools::exit_bad_module);
    const Json all = gaugetest::parse_json(run.out);
    // The count is settled before anything is indexed. `all` is const, and reading an element that
    // is not there from a const Json is not allowed, so a short list has to end the test here.
    ASSERT_EQ(all["windows"].size(), std::size(fixture_panel::windows));
    for (std::size_t i = 0; i < std::size(fixture_panel::windows); ++i) {
        const fixture_panel::Window& window = fixture_panel::windows[i];
        SCOPED_TRACE(window.section);
        const Json& report = all["windows"][i];
        // Each entry is a complete report of its own with the format number in it, and that number
        // has to agree with the one on the outer object.
        EXPECT_EQ(report["format"], all["format"]);
        EXPECT_EQ(report["panel"]["window"], window.section);
        EXPECT_EQ(report["panel"]["size_panel_px"], Json({{"width", window.size_px.x}, {"height", window.size_px.y}}));
        // Each report tells its own window's problems only. For Window02 the expected value is an
        // empty array.
        EXPECT_EQ(report["problems"], problem_facts(window.section));
    }
    const Json& main = all["windows"][0];
    std::vector<int> lines;
    for (const Json& gauge : main["gauges"]) lines.push_back(gauge["line"]);
    EXPECT_EQ(lines, (std::vector<int>{11, 12, 13, 14})) << "the lines opened";
    // Counting the entries that match all the given fields checks the line and its box together,
    // and allows the entry to hold other fields that this test has no view on.
    EXPECT_EQ(gaugetest::matching(main["gauges"], {{"line", 11}, {"box_panel_px", box_json(fixture_panel::default_width_switch)}})
                  .size(),
              1u)
        << main["gauges"][0]["box_panel_px"];
    // Ends the test on a wrong count, since the loop below indexes both entries.
    ASSERT_EQ(main["closed_gauges"].size(), 2u);
    const struct {
        const char* gauge;
        int line;
        fixture_panel::Box box;
    } marked[] = {{"nosuch!nosuch", 15, fixture_panel::unknown_module}, {"wheellamps!nosuch", 16, fixture_panel::unknown_gauge}};
    for (std::size_t i = 0; i < std::size(marked); ++i) {
        SCOPED_TRACE(marked[i].gauge);
        // The closed gauges are expected in line order, 15 before 16. The stage "open" sets them
        // apart from gauges closed later while running, which carry "run" in the same list.
        const Json& closed = main["closed_gauges"][i];
        EXPECT_EQ(gaugetest::matching({closed}, {{"gauge", marked[i].gauge},
                                                 {"line", marked[i].line},
                                                 {"box_panel_px", box_json(marked[i].box)},
                                                 {"stage", "open"}})
                      .size(),
                  1u)
            << closed;
    }
    EXPECT_EQ(all["windows"][1]["gauges"][0]["box_panel_px"], box_json(fixture_panel::stretched_switch));
}

// --check puts its findings on standard output, with no program name before them, and leaves the
// error stream empty. A drawing run does the reverse and tells the same problems on the error
// stream behind "gaugehost: ".
TEST(PanelFolder, CheckListsEveryPlantedProblemOnItsLineAndNothingElse) {
    const gaugetest::ProgramRun run = gaugehost(on_fixture({"--check", "--all-windows"}));
    EXPECT_EQ(run.exit_code, module_tools::exit_bad_module);
    std::vector<std::string> expected = told();
    // The counts are the sum over the windows: 2 errors and 3 warnings in Window00, 1 warning in
    // Window01 and none in Window02. Comparing the full list, with this line last, is what shows
    // that nothing else was reported.
    expected.push_back("panel.cfg: 2 errors, 4 warnings");
    EXPECT_EQ(lines_of(run.out), expected);
    EXPECT_EQ(run.err, "");

    const gaugetest::ProgramRun json = gaugehost(on_fixture({"--check", "--all-windows", "--json"}));
    EXPECT_EQ(json.exit_code, module_tools::exit_bad_module);
    const Json facts = gaugetest::parse_json(json.out);
    EXPECT_EQ(facts["file"], "panel.cfg");
    // The JSON form holds the same problems as objects, in the same order, with the counts as
    // numbers beside them. The exit code does not depend on the form asked for.
    EXPECT_EQ(facts["problems"], problem_facts());
    EXPECT_EQ(facts["errors"], 2);
    EXPECT_EQ(facts["warnings"], 4);
}

TEST(PanelFolder, CheckNamesWhatReadingTheFileFindsAndWhatTheFileLacks) {
    module_tools::ScratchFolder folder("check_reading");
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> said;
        std::uint32_t exit_code;
    } cases[] = {
        {"titles, numbering and sections",
         "[Window Titles]\nWindow00=Main\nWindow01=Gone\n[Window00]\nsize_mm=200,200\n"
         "gauge01=splitswitch!splitswitch, 0, 0, 31, 29\ngauge00=wheellamps!wheellamps, 40, 0, 67, 68\n"
         "gauge00=wheelhandle!wheelhandle, 0, 40, 15, 75\n[window00]\nsize_mm=1,1\n",
         {"warning: panel.cfg:3: Window01=Gone: no [Window01] section; add the window's section or remove the title",
          "warning: panel.cfg:7: gauge00: numbered below the gauge line before it; gauges are drawn in line order, "
          "whatever their numbers; renumber them in order",
          "warning: panel.cfg:8: gauge00: its number is taken already (line 7); both are drawn in line order; renumber one",
          "panel.cfg:9: a second [window00] section (the first is at line 4); merge the two (its lines are not read)",
          "panel.cfg: 1 error, 3 warnings"},
         module_tools::exit_bad_module},
        {"no window at all", "[Views]\nzoom=1\n",
         {"panel.cfg: no window section ([Window00] and on); add one",
          "warning: panel.cfg:1: [Views]: section not used by this host", "panel.cfg: 1 error, 1 warning"},
         module_tools::exit_bad_module},
    };
    const std::filesystem::path path = folder.path() / "panel.cfg";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        module_tools::write_file(path, c.text);
        // The panel is written anew for each case under the same name, as the messages start with
        // the file's name and the expected texts rely on it being panel.cfg.
        const gaugetest::ProgramRun run =
            gaugehost({"--panel", path.string(), "--gauges", gauges(), "--check", "--all-windows"});
        EXPECT_EQ(run.exit_code, c.exit_code);
        EXPECT_EQ(lines_of(run.out), c.said);
        EXPECT_EQ(run.err, "");
    }
    // The example panel has to stay free of warnings too, not just errors: a single new warning
    // changes both the exit code and this one line of output.
    const gaugetest::ProgramRun example = gaugehost({"--panel", module_tools::example_panel().string(), "--gauges",
                                                     module_tools::gauges_folder().string(), "--check", "--all-windows"});
    EXPECT_EQ(example.exit_code, module_tools::exit_ok) << example.out;
    EXPECT_EQ(example.out, "panel.cfg: no problems\n") << "the example panel";
}

// Limits the check to one window and takes the exit code from that window's problems alone. An
// error gives exit_bad_module even with warnings beside it, warnings alone give
// exit_only_warnings, and none gives exit_ok, although Window00 of the same file still has its
// errors.
TEST(PanelFolder, CheckOfOneWindowExitsByTheWorstOfItsProblems) {
    const struct {
        const char* window;
        std::uint32_t exit_code;
        const char* counts;
    } cases[] = {
        {"Window00", module_tools::exit_bad_module, "panel.cfg: 2 errors, 3 warnings"},
        {"Window01", module_tools::exit_only_warnings, "panel.cfg: 0 errors, 1 warning"},
        {"Window02", module_tools::exit_ok, "panel.cfg: no problems"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const gaugetest::ProgramRun run = gaugehost(on_fixture({"--check", "--window", c.window}));
        EXPECT_EQ(run.exit_code, c.exit_code);
        std::vector<std::string> expected = told(c.window);
        expected.push_back(c.counts);
        EXPECT_EQ(lines_of(run.out), expected);
        // Run again with --json to show that the exit code follows the problems and not the form
        // of the output.
        const gaugetest::ProgramRun json = gaugehost(on_fixture({"--check", "--window", c.window, "--json"}));
        EXPECT_EQ(json.exit_code, c.exit_code);
        EXPECT_EQ(gaugetest::parse_json(json.out)["problems"], problem_facts(c.window));
    }
}

// Listing succeeds even though two gauges of Window00 cannot be opened: they are facts in the
// list, told by "drawn" and "error", and do not change the exit code as they do in a drawing run.
TEST(PanelFolder, WindowsListsEveryWindowWithItsBackgroundAndLines) {
    const gaugetest::ProgramRun run = gaugehost(on_fixture({"--windows", "--json"}));
    ASSERT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
    const Json listing = gaugetest::parse_json(run.out);
    const Json& windows = listing["windows"];
    ASSERT_EQ(windows.size(), std::size(fixture_panel::windows));
    for (std::size_t i = 0; i < std::size(fixture_panel::windows); ++i) {
        const fixture_panel::Window& window = fixture_panel::windows[i];
        SCOPED_TRACE(window.section);
        EXPECT_EQ(windows[i]["section"], window.section);
        // A window without a title or ident has a null pointer in the fixture and a JSON null in
        // the listing. The pointer is tested first because a Json string cannot be built from a
        // null pointer.
        EXPECT_EQ(windows[i]["title"], window.title ? Json(window.title) : Json());
        EXPECT_EQ(windows[i]["ident"], window.ident ? Json(window.ident) : Json());
        EXPECT_EQ(windows[i]["size_panel_px"], Json({{"width", window.size_px.x}, {"height", window.size_px.y}}));
    }
    // Twice the window's 320 x 200 pixels on both axes, which gives the half pixel a unit that the
    // default gauge width is scaled by.
    EXPECT_EQ(windows[0]["size_design_units"], Json({{"width", 640}, {"height", 400}}));
    EXPECT_EQ(windows[0]["background"], Json({{"file", "main.bmp"}, {"size_bitmap_px", {{"width", 320}, {"height", 200}}}}));
    EXPECT_EQ(windows[1]["size_design_units"], Json({{"width", 120}, {"height", 80}})) << "the background's size";
    EXPECT_EQ(windows[2]["background"], Json());

    const struct {
        int line;
        bool drawn;
    } lines[] = {{11, true}, {12, true}, {13, true}, {14, true}, {15, false}, {16, false}};
    // From here to the end of the test this name hides the function gauges(). The runs below are
    // not touched by that, since on_fixture calls the function from outside.
    const Json& gauges = windows[0]["gauges"];
    ASSERT_EQ(gauges.size(), std::size(lines));
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE("line " + std::to_string(lines[i].line));
        EXPECT_EQ(gauges[i]["line"], lines[i].line);
        EXPECT_EQ(gauges[i]["drawn"], lines[i].drawn);
        // The entry has an "error" exactly when the gauge is not drawn, so a reader can rely on
        // either field.
        EXPECT_EQ(gauges[i].contains("error"), !lines[i].drawn);
    }
    // This line gives neither w nor h, so the listing has to open the module to learn the plate's
    // proportions. The box of a gauge that cannot be opened, two lines below, comes from its line
    // in the file instead.
    EXPECT_EQ(gauges[0]["box_panel_px"], box_json(fixture_panel::default_width_switch)) << "sized by its module";
    EXPECT_EQ(gauges[4]["box_panel_px"], box_json(fixture_panel::unknown_module));
    EXPECT_EQ(windows[1]["gauges"][0]["box_panel_px"], box_json(fixture_panel::stretched_switch));

    // The text says the same, a field a line.
    const gaugetest::ProgramRun text = gaugehost(on_fixture({"--windows"}));
    ASSERT_EQ(text.exit_code, module_tools::exit_ok) << text.err;
    const std::vector<std::string> said = lines_of(text.out);
    // Each search starts where the last one ended, so the lines have to appear in this order, with
    // other lines allowed between them. Once one is missing `at` stands at the end, and every line
    // after it is reported as missing too; the first message is the one to read.
    auto at = said.begin();
    for (const char* line : {"  - section: Window00", "    title: Main", "        box_panel_px: x 10, y 10, width 50, height 47",
                             "        drawn: no", "  - section: Window01", "    ident: 10002", "  - section: Window02",
                             "    background: none"}) {
        at = std::find(at, said.end(), line);
        EXPECT_NE(at, said.end()) << "no \"" << line << "\" in its place in:\n" << text.out;
    }
    EXPECT_EQ(std::count(said.begin(), said.end(), "        drawn: no"), 2);
}

// The bitmap named in the panel does not exist. The listing still succeeds, keeps the file's name
// and gives an error in place of the bitmap's size. The window has size_mm, so it has a size
// without the bitmap: 100 x 50 units at one pixel a unit.
TEST(PanelFolder, WindowsTellsWhyABackgroundIsNotDrawn) {
    module_tools::ScratchFolder folder("windows_background");
    const std::filesystem::path path = folder.path() / "panel.cfg";
    module_tools::write_file(path, "[Window00]\nsize_mm=100,50\nfile=gone.bmp\n");
    const gaugetest::ProgramRun run = gaugehost({"--panel", path.string(), "--windows", "--json"});
    ASSERT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
    const Json listing = gaugetest::parse_json(run.out);
    const Json& window = listing["windows"][0];
    EXPECT_EQ(window["background"]["file"], "gone.bmp");
    EXPECT_FALSE(window["background"].contains("size_bitmap_px"));
    // Only the start is fixed, the setting as written in the file; the reason that follows is left
    // open.
    EXPECT_TRUE(window["background"]["error"].get<std::string>().starts_with("file=gone.bmp: ")) << window["background"];
    EXPECT_EQ(window["size_panel_px"], Json({{"width", 100}, {"height", 50}})) << "sized by size_mm alone";
}

// The section, the title and the ident of a window lead to the same one, whatever the case of the
// letters. The exit code is not looked at, because the runs that choose Window00 meet the two
// lines that cannot be opened.
TEST(PanelFolder, AWindowIsChosenBySectionTitleOrIdentInAnyCase) {
    const struct {
        const char* name;
        const char* section;
    } cases[] = {
        {"Window01", "Window01"}, {"window01", "Window01"}, {"Radio", "Window01"}, {"RADIO", "Window01"},
        {"10002", "Window01"},    {"main", "Window00"},     {"100", "Window00"},   {"WINDOW02", "Window02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const gaugetest::ProgramRun run = gaugehost(on_fixture({"--window", c.name, "--json"}));
        EXPECT_EQ(gaugetest::parse_json(run.out)["panel"]["window"], c.section);
    }
    EXPECT_EQ(gaugetest::parse_json(gaugehost(on_fixture({"--json"})).out)["panel"]["window"], "Window00") << "the first";

    // A name that fits no window is a fault of the command line, not of the panel, and has its own
    // exit code. The message lists the windows to choose from, with title and ident only where a
    // window has them, so Window02 stands bare.
    const gaugetest::ProgramRun unknown = gaugehost(on_fixture({"--window", "Window07"}));
    EXPECT_EQ(unknown.exit_code, module_tools::exit_bad_arguments);
    EXPECT_EQ(unknown.err, "gaugehost: panel.cfg: no window named Window07; its windows: Window00 (Main, ident 100), "
                           "Window01 (Radio, ident 10002), Window02\n");
    EXPECT_EQ(unknown.out, "");
}

// Everything in the window grows by the scale: 120 x 80 becomes 240 x 160, and the switch at (40,
// 5), 62 x 29, becomes (80, 10), 124 x 58. The warning planted in this window does not keep the
// run from exiting with exit_ok.
TEST(PanelFolder, ScaleDrawsTheWholeWindowLargerAndTheMouseActsInItsPixels) {
    module_tools::ScratchFolder folder("scaled_window");
    const std::filesystem::path png = folder.path() / "radio.png";
    const gaugetest::ProgramRun run = gaugehost(on_fixture({"--window", "Radio", "--scale", "2", "--png", png.string(), "--json"}));
    ASSERT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
    const Json report = gaugetest::parse_json(run.out);
    EXPECT_EQ(report["panel"]["size_panel_px"], Json({{"width", 240}, {"height", 160}}));
    EXPECT_EQ(report["gauges"][0]["box_panel_px"], Json({{"x", 80}, {"y", 10}, {"width", 124}, {"height", 58}}));
    const Pixels picture = gaugetest::read_png(png);
    ASSERT_EQ(picture.width, 240);
    ASSERT_EQ(picture.height, 160);
    // Half of (220, 20) is (110, 10) and half of (200, 140) is (100, 70), the points that show the
    // upper and lower colours at scale 1.
    EXPECT_EQ(picture.at(220, 20), fixture_panel::radio_top);
    EXPECT_EQ(picture.at(200, 140), fixture_panel::radio_bottom);
    // The two pixels on either side of the doubled corner's edge. If the gauges were scaled but
    // not the background, the edge would lie at half this distance.
    EXPECT_EQ(picture.at(2 * fixture_panel::corner_px, 2 * fixture_panel::corner_px), fixture_panel::radio_top);
    EXPECT_TRUE(transparent(picture.at(2 * fixture_panel::corner_px - 1, 2 * fixture_panel::corner_px - 1)))
        << "the black corner twice as large";

    // Window00's lamps lie at (100, 10), 67 x 68, at scale 1: the point 60,60 into them at
    // scale 2 lies past them at scale 1.
    const struct {
        const char* scale;
        const char* result;
    } clicks[] = {{"2", "key event"}, {"1", "nothing"}};
    for (const auto& c : clicks) {
        SCOPED_TRACE("scale " + std::string(c.scale));
        // At scale 2 the lamps cover 134 x 136 pixels from (200, 20), so 260,80 falls inside. At
        // scale 1 they end at x 166 and the same point hits nothing. The exit code is passed over,
        // since this window has lines that cannot be opened.
        const Json clicked = gaugetest::parse_json(
            gaugehost(on_fixture({"--window", "Main", "--scale", c.scale, "--click", "260,80", "--json"})).out);
        EXPECT_EQ(clicked["mouse_actions"][0]["result"], c.result) << clicked["mouse_actions"];
    }
}

TEST(PanelFolder, GaugesThatFailAsTheyRunAreClosedAndMarkedAndTheRestDrawn) {
    // The malformed fixture on line 4 at (10, 10), 16 x 16; the lamps on line 5 at (100, 10).
    const struct {
        // Each case says which lines end up closed and whether the lamps go on. Twelve updates
        // leave two after the tenth, so the lamps are run on after their neighbour is closed. The
        // clicks at 15,15 fall inside the fixture's box, which covers 10 to 25 on both axes; one
        // comes during the frames, the other after the last.
        const char* what;
        const char* fixture;
        std::vector<std::string> run;
        const char* scenario;  // none: no scenario
        std::vector<int> closed_lines;
        bool lamps_run_on;
    } cases[] = {
        {"a gauge that misuses the host at its tenth update closes alone", "misusing_update", {"--updates", "12"}, nullptr,
         {4}, true},
        // Clicked by a scenario: frames follow the fault.
        {"a fault closes every gauge: no module code runs after it", "faulting_mouse_function", {"--seconds", "0.5"},
         "0.1 click 15,15\n", {4, 5}, false},
        // Clicked after the frames: the picture is drawn again, with the marks.
        {"a fault of a click after the frames shows in the picture", "faulting_mouse_function",
         {"--updates", "2", "--click", "15,15"}, nullptr, {4, 5}, false},
    };
    // Has to agree with background_color in the panel written below; the checks of the picture
    // compare against it.
    const Rgba window_colour{40, 40, 48, 255};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder of its own for each case, with the modules beside the panel file. That is where
        // the host looks when no --gauges is given, as here.
        module_tools::ScratchFolder folder("failing_run");
        const std::string fixture = std::string(c.fixture) + ".gau";
        std::filesystem::copy_file(module_tools::fixture_folder() / fixture, folder.path() / fixture);
        std::filesystem::copy_file(module_tools::module_path("wheellamps"), folder.path() / "wheellamps.gau");
        module_tools::write_file(folder.path() / "panel.cfg",
                                 "[Window00]\nsize_mm=200,100\nbackground_color=40,40,48\ngauge00=" + std::string(c.fixture) +
                                     "!malformed, 10, 10, 16, 16\ngauge01=wheellamps!wheellamps, 100, 10, 67, 68\n");
        const std::filesystem::path png = folder.path() / "window.png";
        std::vector<std::string> arguments{"--panel", (folder.path() / "panel.cfg").string(), "--png", png.string(), "--json"};
        if (c.scenario) {
            module_tools::write_file(folder.path() / "scenario.txt", c.scenario);
            arguments.insert(arguments.end(), {"--scenario", (folder.path() / "scenario.txt").string()});
        }
        arguments.insert(arguments.end(), c.run.begin(), c.run.end());
        const gaugetest::ProgramRun run = gaugehost(arguments);
        // These lines all opened, so the exit code is the one for a failed run and not
        // exit_bad_module.
        EXPECT_EQ(run.exit_code, module_tools::exit_run_failed);

        const std::vector<std::string> said = lines_of(run.err);
        // One line on the error stream for each gauge closed, in line order. The lists are indexed
        // side by side below, so a different count has to end the test here.
        ASSERT_EQ(said.size(), c.closed_lines.size()) << run.err;
        const Json report = gaugetest::parse_json(run.out);
        ASSERT_EQ(report["closed_gauges"].size(), c.closed_lines.size()) << report["closed_gauges"];
        for (std::size_t i = 0; i < c.closed_lines.size(); ++i) {
            const std::string line = std::to_string(c.closed_lines[i]);
            EXPECT_TRUE(said[i].starts_with("gaugehost: panel.cfg:" + line + ": gauge0")) << said[i];
            EXPECT_NE(said[i].find(": closed while running: "), std::string::npos) << said[i];
            const Json& closed = report["closed_gauges"][i];
            EXPECT_EQ(closed["line"], c.closed_lines[i]);
            EXPECT_EQ(closed["stage"], "run");
        }
        EXPECT_EQ(report["closed_gauges"][0]["gauge"], std::string(c.fixture) + "!malformed");
        EXPECT_EQ(report["closed_gauges"][0]["box_panel_px"], Json({{"x", 10}, {"y", 10}, {"width", 16}, {"height", 16}}));
        EXPECT_EQ(report["problems"].size(), c.closed_lines.size());
        // "gauges" lists only those still open at the end. After a fault it is empty, as the lamps
        // were closed too, although the fault was not theirs.
        ASSERT_EQ(report["gauges"].size(), c.lamps_run_on ? 1u : 0u);
        if (c.lamps_run_on) {
            EXPECT_EQ(report["gauges"][0]["line"], 5);
            EXPECT_EQ(report["gauges"][0]["left_allocated"], Json::array()) << "the lamps killed and unloaded as they should";
        }

        const Pixels picture = gaugetest::read_png(png);
        // The first and last pixels of the 16 x 16 box: 10 + 16 - 1 is 25. The pixel to the left
        // has to keep the window's colour.
        EXPECT_EQ(picture.at(10, 10), panelhost::closed_mark_red);
        EXPECT_EQ(picture.at(25, 25), panelhost::closed_mark_red);
        EXPECT_EQ(picture.at(9, 10), window_colour);
        if (c.lamps_run_on) {
            // This point lies 30 pixels into the lamps on both axes. It shows that they were
            // drawn, and the next check that their corner bears no mark.
            EXPECT_NE(picture.at(130, 40), window_colour) << "the lamps drawn";
            EXPECT_NE(picture.at(100, 10), panelhost::closed_mark_red);
        } else {
            EXPECT_EQ(picture.at(100, 10), panelhost::closed_mark_red) << "the lamps marked too";
        }
    }
}

// Token 332 is read in Window00 but not in the other windows, so a warning decided window by
// window would complain of it wrongly. The host has to gather what the gauges of all windows read
// before it warns, and then warn once.
TEST(PanelFolder, AllWindowsWarnsOfATokenOnlyWhereNoWindowReadsIt) {
    module_tools::ScratchFolder folder("all_windows_tokens");
    // The lamps of Window00 read token 332; no gauge reads token 9.
    const gaugetest::ProgramRun run = gaugehost(on_fixture(
        {"--all-windows", "--token", "332=16383", "--token", "9=1", "--png", folder.path().generic_string() + "/"}));
    const std::vector<std::string> said = lines_of(run.err);
    // The planted problems are on the error stream too, so the lines are searched and not compared
    // as a whole. The count relies on no planted message holding the word "token".
    EXPECT_EQ(std::count_if(said.begin(), said.end(), [](const std::string& line) { return line.find("token") != std::string::npos; }), 1)
        << run.err;
    EXPECT_NE(std::find(said.begin(), said.end(), "gaugehost: warning: token 9: no gauge of this run reads it"), said.end())
        << run.err;
}

// Options that contradict the task are turned down with a message that names the clash, rather
// than quietly ignored. No p.cfg is written for these cases, so each refusal has to come from the
// arguments alone, before the panel is opened.
TEST(PanelFolder, OptionsThatDoNotFitTheTaskAreRefused) {
    // A real module, run without --panel, for the options that make sense only with a panel.
    const std::string module = module_tools::module_path("wheellamps").string();
    const struct {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"--panel", "p.cfg", "--check", "--png", "x.png"}, "--check draws nothing and takes no run options"},
        {{"--panel", "p.cfg", "--check", "--scale", "2"}, "--check draws nothing and takes no run options"},
        {{"--panel", "p.cfg", "--windows", "--updates", "3"}, "--windows lists every window and takes no"},
        {{"--panel", "p.cfg", "--windows", "--window", "Window00"}, "--windows lists every window and takes no"},
        {{"--panel", "p.cfg", "--windows", "--check"}, "only one of --windows, --check and the edits"},
        {{"--panel", "p.cfg", "--all-windows", "--window", "Window00"}, "--all-windows draws every window"},
        {{"--panel", "p.cfg", "--all-windows", "--click", "1,1"}, "--click, --drag and --hover name points of one window"},
        {{"--panel", "p.cfg", "--all-windows", "--hover", "1,1"}, "--click, --drag and --hover name points of one window"},
        {{"--panel", "p.cfg", "--all-windows", "--png", "out.png"}, "--png with --all-windows: name a folder"},
        {{"--panel", "p.cfg", "--all-windows", "--record", "out.png"}, "--record with --all-windows: name a folder"},
        {{module, "--all-windows"}, "--all-windows, --windows, --check, --set, --add and --remove go with --panel"},
        {{module, "--check"}, "--all-windows, --windows, --check, --set, --add and --remove go with --panel"},
        {{module, "--remove", "gauge00"}, "--all-windows, --windows, --check, --set, --add and --remove go with --panel"},
    };
    for (const auto& c : cases) module_tools::expect_refused(c.arguments, c.said);
    module_tools::ScratchFolder folder("all_windows_scenario");
    // Whether a scenario names points can be known only by reading it, so this refusal comes later
    // than the ones above and needs an actual file. The points are in the pixels of one window and
    // would mean something different in each.
    module_tools::write_file(folder.path() / "click.txt", "0.5 click 10,10\n");
    const gaugetest::ProgramRun scenario = gaugehost(
        on_fixture({"--all-windows", "--scenario", (folder.path() / "click.txt").string()}));
    EXPECT_EQ(scenario.exit_code, module_tools::exit_bad_arguments);
    EXPECT_EQ(scenario.err, "gaugehost: the scenario's clicks and drags name points of one window: give --window, not "
                            "--all-windows\n");
}

}  // namespace
