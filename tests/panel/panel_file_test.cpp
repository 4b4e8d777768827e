// Reading a panel.cfg into its model: the windows [Window Titles] names and the sections,
// every key of a window, gauge lines in the forms real files write them, and every problem
// told with its line while the rest of the file is read.
#include <gtest/gtest.h>

#include <functional>

#include "panel/panel_config.h"
#include "printers.h"

namespace {

using gaugehost::PanelFile;
using gaugehost::PanelProblem;
using gaugehost::PanelWindow;
using gaugehost::PlacedGauge;
using Severity = PanelProblem::Severity;
using namespace std::string_literals;

// Reads text held in memory. The name and folder are only handed to the parser: the name heads the
// told problems, and KeepsEveryKeyOfAWindow expects the folder back unchanged.
PanelFile parsed(const std::string& text) { return gaugehost::parse_panel_file(text, "panel.cfg", "aircraft/panel"); }

// What a problem is expected to be: its severity, its line and a part of its message.
struct Told {
    Severity severity;
    // Counted from 1 over every line of the text, comments and blank lines included.
    int line;
    // Looked for anywhere in the message, so a case may quote only the part that tells its problem
    // from others.
    std::string says;
};

// Compares the problems one by one in the order the file holds them, so a missing, extra or
// misplaced one fails. The ASSERT leaves only this function: the calling test goes on to its next
// check even when the count is wrong.
void expect_problems(const PanelFile& file, const std::vector<Told>& expected) {
    // Every problem is joined into one text first, so that a wrong count shows which problems were
    // told and not just how many.
    std::string all;
    for (const PanelProblem& problem : file.problems) {
        all += problem.told(file.file_name) + "\n";
    }
    // Must come before the loop, which indexes the file's problems by the expected count and would
    // read past their end if fewer were told.
    ASSERT_EQ(file.problems.size(), expected.size()) << all;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PanelProblem& problem = file.problems[i];
        EXPECT_EQ(problem.severity, expected[i].severity) << problem.message;
        EXPECT_EQ(problem.line, expected[i].line) << problem.message;
        EXPECT_NE(problem.message.find(expected[i].says), std::string::npos)
            << "got: " << problem.message << "\nexpected it to say: " << expected[i].says;
    }
}

// Throws where an ASSERT cannot be used, since ASSERT needs a function returning void; GoogleTest
// reports the exception as the test's failure. The window returned lies inside the file, so the
// file must outlive it.
const PanelWindow& only_window(const PanelFile& file) {
    if (file.windows.size() != 1) throw std::runtime_error("windows: " + file.listed());
    return file.windows.front();
}

// Each case gives a text, the exact problems it must raise and the windows that must still come
// out of it. A new warning or error in the parser therefore has to be added to each case whose
// text raises it, or the count check fails.
TEST(PanelFile, TellsWhatItCannotReadOrDoesNotUseAndReadsTheRest) {
    const struct {
        const char* what;
        std::string text;
        // In line order, and complete: an empty list means that the text must raise nothing.
        std::vector<Told> problems;
        // Titled windows come first by title number, then the rest in file order, each spelled as
        // its section line spells it. In the first case the titles 00, 01 and 03 break at 02, so
        // Window03 is listed without its title but its section is kept.
        std::string windows;  // as listed()
        // Further checks on the model, run last. The default does nothing, so a case that needs
        // only the problems and the window list can leave it out.
        std::function<void(const PanelFile&)> also = [](const PanelFile&) {};
    } cases[] = {
        {"titles read until the numbering breaks",
         "[Window Titles]\nWindow00=Main\nWindow01=Radios\nWindow03=Overhead\n"
         "[Window00]\n[Window01]\n[Window03]\n",
         {{Severity::warning, 4, "Window03=Overhead: not a title, since the numbering breaks before it at Window02"}},
         "Window00 (Main), Window01 (Radios), Window03"},
        {"a title without its section",
         "[Window Titles]\nWindow00=Main\nWindow01=Gone\n[Window00]\n",
         {{Severity::warning, 3, "Window01=Gone: no [Window01] section"}},
         "Window00 (Main)"},
        {"titled windows first, in the titles' order, then the others in the file's",
         "[Window03]\n[Window02]\n[Window01]\n[Window Titles]\nWindow00=A\nWindow01=B\n[window00]\n", {},
         "window00 (A), Window01 (B), Window03, Window02"},
        {"an empty title",
         "[Window Titles]\nWindow00=\n[Window00]\n", {{Severity::warning, 2, "Window00=: an empty title"}}, "Window00"},
        {"a second section of a name, not read into the first",
         "[Window00]\nsize_mm=10,10\ngauge00=a!b, 1, 2\n[WINDOW00]\nsize_mm=20,20\ngauge01=c!d, 3, 4\n[Window01]\n",
         {{Severity::error, 4, "a second [WINDOW00] section (the first is at line 1)"}},
         "Window00, Window01",
         [](const PanelFile& file) {
             // Section names match in any case, so [WINDOW00] repeats [Window00]. The size stays
             // 10,10 rather than 20,20, and gauge01 of the repeated section is not added to the
             // one gauge already read.
             EXPECT_EQ(file.windows[0].size_mm, (PIXPOINT{10, 10}));
             EXPECT_EQ(file.windows[0].gauges.size(), 1u);
         }},
        {"a second [Window Titles]",
         "[Window Titles]\nWindow00=A\n[Window Titles]\nWindow00=B\n[Window00]\n",
         {{Severity::error, 3, "a second [Window Titles] section"}}, "Window00 (A)"},
        {"sections the host does not use, told once each, their keys not at all",
         "[Views]\nzoom=1\n[Color]\nday=255,255,255\n[views]\nx=1\n[Vcockpit01]\ngauge00=a!b, x\n",
         {{Severity::warning, 1, "[Views]: section not used by this host"},
          {Severity::warning, 3, "[Color]: section not used by this host"},
          {Severity::warning, 7, "[Vcockpit01]: section not used by this host"}},
         "none"},
        {"keys outside any section", "size_mm=1,1\n[Window00]\n",
         {{Severity::warning, 1, "size_mm: outside any section"}}, "Window00"},
        {"window keys the host does not use",
         "[Window00]\nzorder=3\nChild_3D=1\n[Window Titles]\nWindow00=A\nmain=1\n",
         {{Severity::warning, 2, "zorder: not used by this host"},
          {Severity::warning, 3, "Child_3D: not used by this host"},
          {Severity::warning, 6, "main: not used by this host"}},
         "Window00 (A)"},
        {"keys that only begin with gauge",
         "[Window00]\ngauge=a!b, 1, 2\ngauges=a!b, 1, 2\ngauge0a=a!b, 1, 2\ngauge_01=a!b, 1, 2\ngauge 01=a!b, 1, 2\n",
         {{Severity::warning, 2, "gauge: not used"},
          {Severity::warning, 3, "gauges: not used"},
          {Severity::warning, 4, "gauge0a: not used"},
          {Severity::warning, 5, "gauge_01: not used"},
          {Severity::warning, 6, "gauge 01: not used"}},
         "Window00", [](const PanelFile& file) { EXPECT_TRUE(file.windows[0].gauges.empty()); }},
        {"a key given twice, the first read",
         "[Window00]\nsize_mm=10,10\nSIZE_MM=20,20\n",
         {{Severity::warning, 3, "SIZE_MM: given again (first at line 2), this one not read"}}, "Window00",
         [](const PanelFile& file) { EXPECT_EQ(file.windows[0].size_mm, (PIXPOINT{10, 10})); }},
        {"gauge lines numbered out of order and twice, all drawn in line order",
         "[Window00]\ngauge02=a!b, 1, 1\ngauge01=a!b, 2, 2\ngauge01=a!b, 3, 3\ngauge03=a!b, 4, 4\n",
         {{Severity::warning, 3, "gauge01: numbered below the gauge line before it"},
          {Severity::warning, 4, "gauge01: its number is taken already (line 3)"}},
         "Window00",
         [](const PanelFile& file) {
             const std::vector<PlacedGauge>& gauges = file.windows[0].gauges;
             ASSERT_EQ(gauges.size(), 4u);
             // Each line's x is its place in the file: 1, 2, 3, 4 for gauge02, gauge01, gauge01,
             // gauge03. Sorting by number or dropping the repeated number would break this run, so
             // the numbering problems must stay warnings that cost no gauge.
             for (std::size_t i = 0; i < gauges.size(); ++i) EXPECT_EQ(gauges[i].position.x, int(i) + 1);
         }},
        {"a field after h",
         "[Window00]\ngauge00=a!b, 1, 2, 3, 4, night, 7\n",
         {{Severity::warning, 2, "gauge00: the field after h, \"night, 7\", is not used by this host"}}, "Window00",
         [](const PanelFile& file) { EXPECT_EQ(file.windows[0].gauges.at(0).parameter, "night, 7"); }},
        {"a section line without its ], its lines not read",
         "[Window00\nsize_mm=1,1\n[Window01]\n",
         {{Severity::error, 1, "a section name without its closing ]: [Window00"}}, "Window01"},
        {"lines that cannot be read, each skipped and the rest read",
         "[Window00]\n"
         "gauge00\n"
         "=5\n"
         "size_mm=10\n"
         "background_color=1,2\n"
         "position=9\n"
         "visible=2\n"
         "gauge01=a!b, x, 2\n"
         "gauge02=a!b, 1\n"
         "gauge03=!b, 1, 2\n"
         "gauge04=a!, 1, 2\n"
         "gauge05=a, 1, 2\n"
         "gauge06=a!b, 1, 2, 0\n"
         "gauge07=a!b, 1, 2, 3, 4.5\n"
         "gauge08=a!b, 1, 2, 3, \n"
         "gauge09=a!b, 99999999999, 2\n"
         "gauge10=a!b,\x01 1, 2\n"
         "file=\n"
         "ident=\n"
         "gauge11=..\\a!b, 1, 2\n"
         "gauge12=a!b, 5, 6\n"
         "[Window01]\n"
         "size_mm=0,10\n"
         "background_color=1,2,256\n"s,
         {{Severity::error, 2, "expected KEY=VALUE, got: gauge00"},
          {Severity::error, 3, "a value without a key"},
          {Severity::error, 4, "size_mm: expected WIDTH,HEIGHT, got: 10"},
          {Severity::error, 5, "background_color: expected R,G,B"},
          {Severity::error, 6, "position out of range (0 to 8): 9"},
          {Severity::error, 7, "visible out of range (0 to 1): 2"},
          {Severity::error, 8, "x: not a whole number: \"x\""},
          {Severity::error, 9, "expected module!gauge, x, y[, w[, h]], got: a!b, 1"},
          {Severity::error, 10, "no module before the !"},
          {Severity::error, 11, "expected module!gauge"},
          {Severity::error, 12, "expected module!gauge"},
          {Severity::error, 13, "w out of range (1 to 8192): 0"},
          {Severity::error, 14, "h: not a whole number: \"4.5\""},
          {Severity::error, 15, "h: not a whole number: \"\""},
          {Severity::error, 16, "x out of range (-8192 to 8192): 99999999999"},
          {Severity::error, 17, "column 13: control character 0x1"},
          {Severity::error, 18, "file: no bitmap named"},
          {Severity::error, 19, "ident: empty"},
          {Severity::error, 20, "module ..\\a: name a module inside the gauges folder"},
          {Severity::error, 23, "size_mm width out of range (1 to 8192): 0"},
          {Severity::error, 24, "background_color out of range (0 to 255): 256"}},
         "Window00, Window01",
         [](const PanelFile& file) {
             const PanelWindow& window = file.windows[0];
             ASSERT_EQ(window.gauges.size(), 1u);
             // Of the thirteen gauge lines, gauge00 to gauge12, only the last is well formed.
             // Finding it shows that the errors before it neither end the section nor leave
             // half-read gauges behind.
             EXPECT_EQ(window.gauges[0].key, "gauge12");
             // A value that cannot be read leaves its key unset, as though it had not been given:
             // size_mm=10 does not become a width without a height.
             EXPECT_FALSE(window.size_mm);
             EXPECT_FALSE(window.background_color);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PanelFile file = parsed(c.text);
        // The problems are checked before the model, so a failing case first shows what the parser
        // said about its text.
        expect_problems(file, c.problems);
        EXPECT_EQ(file.listed(), c.windows);
        c.also(file);
    }
}

TEST(PanelFile, KeepsEveryKeyOfAWindow) {
    const PanelFile file = parsed(
        "[Window Titles]\n"
        "Window00=Main Panel\n"
        "[Window00]\n"
        "file=Panel.bmp\n"
        "file_1024=Panel_1024.bmp\n"
        "size_mm=1024,768\n"
        "background_color=1,2,3\n"
        "position=7\n"
        "visible=0\n"
        "ident=MAIN_PANEL\n"
        "window_size=1.0, 0.55\n"
        "window_pos=0.0,0.45\n");
    // With no problem allowed, a key the parser stopped knowing would fail here as a "not used"
    // warning, even before its value is compared.
    expect_problems(file, {});
    const PanelWindow& window = only_window(file);
    EXPECT_EQ(window.section, "Window00");
    EXPECT_EQ(window.line, 3);
    EXPECT_EQ(window.title, "Main Panel");
    EXPECT_EQ(window.file, "Panel.bmp");
    EXPECT_EQ(window.file_1024, "Panel_1024.bmp");
    // With both bitmaps given, file= wins over file_1024=; the last check of this test covers the
    // larger one standing alone.
    EXPECT_EQ(window.background_file(), "Panel.bmp");
    EXPECT_EQ(window.size_mm, (PIXPOINT{1024, 768}));
    // The key holds three numbers only; the fourth, 255, is supplied by the reader.
    EXPECT_EQ(window.background_color, (panelhost::Rgba{1, 2, 3, 255}));
    EXPECT_EQ(window.position, 7);
    EXPECT_EQ(window.visible, false);
    EXPECT_EQ(window.ident, "MAIN_PANEL");
    // This key and window_pos are kept as the text written, not turned into numbers, so the space
    // after the comma survives here and none appears in window_pos.
    EXPECT_EQ(window.window_size, "1.0, 0.55");
    EXPECT_EQ(window.window_pos, "0.0,0.45");
    EXPECT_EQ(window.line_of("size_mm"), 6);
    EXPECT_EQ(window.line_of("file_1024"), 5);
    EXPECT_EQ(window.line_of("gauge00"), 3) << "a key not given: the section's line";
    EXPECT_EQ(file.folder, std::filesystem::path("aircraft/panel"));

    // Held as a copy, not a reference: the parsed file is a temporary that is gone at the end of
    // this statement, and a reference into it would dangle on the next line.
    const PanelWindow larger_only = only_window(parsed("[Window00]\nfile_1024=Large.bmp\n"));
    EXPECT_EQ(larger_only.background_file(), "Large.bmp") << "the larger background, where file= is absent";
}

// Each case puts one gauge line under a section of its own and compares the gauge field by field,
// so a failure names the field that differs.
TEST(PanelFile, ReadsGaugeLinesAsRealFilesWriteThem) {
    const struct {
        const char* what;
        std::string line;
        // Fields a case does not name keep their defaults, and these are compared too: "w alone"
        // also checks that no height was made up.
        PlacedGauge expected;
    } cases[] = {
        {"w and h", "gauge00=wheellamps!wheellamps, 10, 20, 30, 40",
         {.key = "gauge00", .number = 0, .module = "wheellamps", .gauge = "wheellamps", .position = {10, 20}, .width = 30,
          .height = 40}},
        {"w alone", "gauge01=a!b, 1, 2, 3", {.key = "gauge01", .number = 1, .module = "a", .gauge = "b", .position = {1, 2}, .width = 3}},
        {"neither, a negative place", "gauge02=a!b, -5, 7", {.key = "gauge02", .number = 2, .module = "a", .gauge = "b", .position = {-5, 7}}},
        {"odd spacing and tabs", "  Gauge17 = a!b ,\t1 ,2  ,  3,4  ",
         {.key = "Gauge17", .number = 17, .module = "a", .gauge = "b", .position = {1, 2}, .width = 3, .height = 4}},
        {"a gauge name with spaces", "gauge3=SimIcons!Kneeboard Icon, 1, 2",
         {.key = "gauge3", .number = 3, .module = "SimIcons", .gauge = "Kneeboard Icon", .position = {1, 2}}},
        {"a comment after the line", "gauge04=a!b, 1, 2 // the clock",
         {.key = "gauge04", .number = 4, .module = "a", .gauge = "b", .position = {1, 2}}},
        {"a module in a folder of the gauges folder", "gauge05=Cessna\\clock!clock, 1, 2",
         {.key = "gauge05", .number = 5, .module = "Cessna\\clock", .gauge = "clock", .position = {1, 2}}},
        {"a parameter after h", "gauge06=a!b, 1, 2, 3, 4,param",
         {.key = "gauge06", .number = 6, .module = "a", .gauge = "b", .position = {1, 2}, .width = 3, .height = 4,
          .parameter = "param"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PanelFile file = parsed("[Window00]\n" + c.line + "\n");
        // Refers into the file above, which is why that is a named variable and not a temporary
        // passed straight on.
        const std::vector<PlacedGauge>& gauges = only_window(file).gauges;
        // The problems are counted in the message but not checked, because the case with a
        // parameter after h does raise a warning while its gauge is still read.
        ASSERT_EQ(gauges.size(), 1u) << file.problems.size();
        const PlacedGauge& got = gauges[0];
        EXPECT_EQ(got.line, 2);
        // The key keeps its spelling while the number comes from its digits: Gauge17 gives 17, and
        // both gauge3 and gauge03 would give 3.
        EXPECT_EQ(got.key, c.expected.key);
        EXPECT_EQ(got.number, c.expected.number);
        EXPECT_EQ(got.module, c.expected.module);
        // Spaces around a field are dropped but those inside a name stay: "a!b ,\t1" gives gauge b
        // and x 1, while "Kneeboard Icon" keeps its space.
        EXPECT_EQ(got.gauge, c.expected.gauge);
        EXPECT_EQ(got.position, c.expected.position);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
        EXPECT_EQ(got.parameter, c.expected.parameter);
    }
}

TEST(PanelFile, ReadsTheSameFromEveryFormOfText) {
    const std::string lines[] = {"[Window00]", "size_mm=64,48", "gauge00=a!b, 1, 2"};
    const struct {
        const char* form;
        std::string text;
        int gauge_line;
    } cases[] = {
        {"LF", lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n", 3},
        {"CRLF", lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n", 3},
        {"no line end at the end", lines[0] + "\n" + lines[1] + "\n" + lines[2], 3},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n", 3},
        {"comments and blank lines", "; panel\n// of the aircraft\n\n" + lines[0] + "\n  ; size\n" + lines[1] + "\n\n" +
                                         lines[2] + "\n",
         8},
        {"names in any case", "[WINDOW00]\nSize_MM=64,48\nGAUGE00=a!b, 1, 2\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const PanelFile file = parsed(c.text);
        // No form may raise a problem. A byte-order mark taken as part of the first line would
        // hide the section's bracket, and a carriage return left on a line would end up in its
        // last value.
        expect_problems(file, {});
        const PanelWindow& window = only_window(file);
        EXPECT_EQ(window.size_mm, (PIXPOINT{64, 48}));
        ASSERT_EQ(window.gauges.size(), 1u);
        EXPECT_EQ(window.gauges[0].line, c.gauge_line);
        EXPECT_EQ(window.gauges[0].module, "a");
    }
}

TEST(PanelFile, FindsAWindowBySectionTitleOrIdentInAnyCase) {
    // Window01's title is another window's section name: the section is found.
    const PanelFile file = parsed(
        "[Window Titles]\nWindow00=Main Panel\nWindow01=Window02\n"
        "[Window00]\nident=100\n[Window01]\nident=Radio\n[Window02]\n");
    const struct {
        const char* name;
        const char* found;  // null: none
    } cases[] = {
        {"Window00", "Window00"}, {"WINDOW01", "Window01"}, {"main panel", "Window00"}, {"100", "Window00"},
        {"radio", "Window01"},    {"window02", "Window02"}, {"Radios", nullptr},        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The search cannot stop at the first window that matches in some way: for "window02",
        // Window01 comes earlier and matches by title, yet the window whose section has that name
        // must be returned.
        const PanelWindow* window = file.find(c.name);
        if (!c.found) {
            EXPECT_EQ(window, nullptr);
            continue;
        }
        // An ASSERT, since the next line reads through the pointer.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->section, c.found);
    }
    // A title or ident appears in the brackets only where it was given, so Window02, which has
    // neither, is listed bare and after the titled windows.
    EXPECT_EQ(file.listed(), "Window00 (Main Panel, ident 100), Window01 (Window02, ident Radio), Window02");
}

TEST(PanelFile, TellsAWindowItsOwnProblemsAndTheFilesOutsideAnyWindow) {
    const PanelFile file = parsed("[Views]\n[Window00]\nzoom=1\n[Window01]\nsize_mm=x\n[Window Titles]\nWindow05=Far\n");
    ASSERT_EQ(file.windows.size(), 2u);
    // Reduces problems to their line numbers, which differ for all four problems here and so are
    // enough to tell them apart.
    const auto lines = [](const std::vector<PanelProblem>& problems) {
        std::vector<int> found;
        for (const PanelProblem& problem : problems) found.push_back(problem.line);
        return found;
    };
    EXPECT_EQ(lines(file.problems_of(file.windows[0])), (std::vector<int>{1, 3, 7}));
    EXPECT_EQ(lines(file.problems_of(file.windows[1])), (std::vector<int>{1, 5, 7}));
    EXPECT_EQ(file.problems[1].window, "Window00");
    // An unset window is what marks a problem as the whole file's.
    EXPECT_EQ(file.problems[0].window, std::nullopt);
}

}  // namespace
