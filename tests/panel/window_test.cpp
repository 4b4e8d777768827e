// A panel window opened as the simulator sizes it, with the built modules: its pixels from
// its background or its size_mm, each gauge placed and sized in design units on those pixels,
// a gauge that cannot be opened marked and named, and what is likely not meant told.
#include <gtest/gtest.h>

#include <fstream>

#include "arguments.h"
#include "bitmap_bytes.h"
#include "draw/raster.h"
#include "panel/panel.h"
#include "printers.h"
#include "scratch_folder.h"

namespace {

using gaugehost::OpenedWindow;
using gaugehost::PanelFile;
using gaugehost::PanelProblem;
using gaugehost::WindowLook;
using gaugehost::WindowSizing;
using Severity = PanelProblem::Severity;

// The folder comes from the test program's first argument, so the tests need to be started with
// both folders given. It is asked for on each call, not once when the program loads.
std::filesystem::path gauges_folder() { return gaugetest::argument(0, "the built modules' folder"); }
std::filesystem::path fixtures_folder() { return gaugetest::argument(1, "the malformed modules' folder"); }

// A .bmp file of one colour, 8-bit palettised or 24-bit.
void write_bmp(const std::filesystem::path& path, std::int32_t width, std::int32_t height, std::uint16_t bits,
               panelhost::Rgba colour = {10, 20, 30, 255}) {
    // A negative height means a bitmap whose rows are stored top first, as in the BMP format; it
    // is passed on as given.
    gaugetest::DibFields fields{.width = width, .height = height, .bits_per_pixel = bits};
    // One row serves for the whole picture, as all its pixels are alike. The widths used here make
    // rows of a multiple of four bytes, as BMP requires: 40 pixels of 24 bits are 120 bytes.
    std::vector<std::uint8_t> row;
    if (bits == 8) {
        fields.palette = {colour};
        // An 8-bit pixel is an index into the palette. The palette has one entry, so index 0
        // throughout gives the colour.
        row.assign(std::size_t(width), 0);
    } else {
        for (std::int32_t x = 0; x < width; ++x) {
            // BMP stores the channels as blue, green, red.
            row.insert(row.end(), {colour.b, colour.g, colour.r});
            // The fourth byte of a 32-bit pixel. Such a file serves as the depth that the reader
            // must refuse.
            if (bits == 32) row.push_back(0);
        }
    }
    // The sign of the height tells the row order, not the number of rows, hence abs. Since all
    // rows are equal, the order they are stored in makes no difference.
    fields.stored_rows.assign(std::size_t(std::abs(height)), row);
    const std::vector<std::uint8_t> bytes = gaugetest::bmp_file(fields);
    // Binary mode matters: in text mode Windows would write each byte 10 as CR LF, and the default
    // colour contains a 10. The stream is a temporary, so the file is flushed and closed at the
    // end of this statement.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Each problem as "error 4: MESSAGE", for a failure to show them all.
std::string listed(const std::vector<PanelProblem>& problems) {
    std::string all;
    for (const PanelProblem& problem : problems) {
        // The parentheses are needed, as + binds tighter than ?: and the rest of the line would
        // otherwise belong to the warning branch.
        all += (problem.severity == Severity::error ? "error " : "warning ") + std::to_string(problem.line) + ": " +
               problem.message + "\n";
    }
    return all;
}

// The one problem, of this severity and line, saying this.
void expect_one(const std::vector<PanelProblem>& problems, Severity severity, int line, const std::string& says) {
    // ASSERT returns from this helper when the count is wrong, so that problems[0] is not read
    // from an empty list. The calling test goes on regardless.
    ASSERT_EQ(problems.size(), 1u) << listed(problems);
    EXPECT_EQ(problems[0].severity, severity) << problems[0].message;
    EXPECT_EQ(problems[0].line, line) << problems[0].message;
    // A part of the message is enough, so callers can leave out the gauge's name or the folder it
    // starts or ends with.
    EXPECT_NE(problems[0].message.find(says), std::string::npos) << "got: " << problems[0].message << "\nexpected: " << says;
}

// The first window of a panel.cfg's text, its look read from `folder` and its gauges opened
// from the folders into a session; unloaded at the end.
class OpenedPanel {
  public:
    // Runs the whole chain: text to PanelFile, its first window to a WindowLook at the given
    // scale, the look to a session, then the gauges opened into that session. A text without a
    // window throws from at(0). Problems met on the way stay in look() and opened() for the test
    // to read.
    OpenedPanel(const std::string& text, const std::filesystem::path& folder, double scale = 1.0,
                const std::vector<std::filesystem::path>& gauges = {gauges_folder()})
        : file_(gaugehost::parse_panel_file(text, "panel.cfg", folder)),
          look_(gaugehost::window_look(file_, file_.windows.at(0), scale)),
          session_(look_.look),
          opened_(gaugehost::open_window(session_, file_.windows.at(0), look_.sizing, gauges)) {}
    // The body runs before any member is destroyed, so the session is unloaded while the file, the
    // look and the opened window still exist.
    ~OpenedPanel() { session_.unload(); }
    // The boxes in opened_ point at gauge lines inside file_, so a copy would point into the
    // object it was copied from. Both would also unload on destruction.
    OpenedPanel(const OpenedPanel&) = delete;
    OpenedPanel& operator=(const OpenedPanel&) = delete;

    const PanelFile& file() const { return file_; }
    const WindowLook& look() const { return look_; }
    panelhost::Session& session() { return session_; }
    const OpenedWindow& opened() const { return opened_; }

  private:
    // The order of these four is the order they are built in, whatever the constructor's list
    // says, and each needs the ones above it. Moving session_ above look_ would build it from an
    // unset look.
    PanelFile file_;
    WindowLook look_;
    panelhost::Session session_;
    OpenedWindow opened_;
};

// Rounding half up means that equal steps in design units stay equal in pixels across zero, which
// rounding away from zero would break.
TEST(WindowSizing, MapsDesignUnitsToPixelsEachAxisOnItsOwnRoundingHalfUp) {
    // Two pixels a unit across, half a pixel a unit down.
    const WindowSizing sizing{.design = {100, 80}, .pixels = {200, 40}};
    EXPECT_EQ(sizing.size_px(), (PIXPOINT{200, 40}));
    // 10 x 200 / 100 = 20 across and 10 x 40 / 80 = 5 down.
    EXPECT_EQ(sizing.point_px({10, 10}), (PIXPOINT{20, 5}));
    EXPECT_EQ(sizing.point_px({3, 3}), (PIXPOINT{6, 2})) << "1.5 rounds up";
    // Half up is floor(v + 0.5): -1.5 gives -1, where std::round would give -2.
    EXPECT_EQ(sizing.point_px({-3, -3}), (PIXPOINT{-6, -1})) << "-1.5 rounds up too";
    EXPECT_EQ(sizing.size_px(PIXPOINT{67, 68}), (PIXPOINT{134, 34}));
    const WindowSizing larger{.design = {100, 80}, .pixels = {200, 40}, .scale = 1.5};
    EXPECT_EQ(larger.size_px(), (PIXPOINT{300, 60}));
    // The scale is applied before rounding: down, 1 x 0.5 x 1.5 = 0.75 becomes 1. Rounding 0.5
    // first would give 1, then 1.5, and end at 2.
    EXPECT_EQ(larger.point_px({1, 1}), (PIXPOINT{3, 1}));
}

// The background's pixels size the window and size_mm gives the units the gauges are placed in;
// where one is missing the other serves for both. A background that cannot be read is reported,
// and the window falls back to size_mm.
TEST(WindowLook, TakesItsPixelsFromTheBackgroundAndItsUnitsFromSizeMm) {
    gaugetest::ScratchFolder folder("window_look");
    write_bmp(folder.path() / "panel8.bmp", 40, 30, 8, {10, 20, 30, 255});
    // Height -30 stores the picture top first. The window must still come out 30 pixels high.
    write_bmp(folder.path() / "panel24.bmp", 40, -30, 24, {1, 2, 3, 255});
    // For the 1 % tolerance: a 100 x 75 background under a width of 200 units calls for 150 units
    // down, and 151 is 0.7 % off, so nothing is told.
    write_bmp(folder.path() / "wide.bmp", 100, 75, 8);
    write_bmp(folder.path() / "deep.bmp", 4, 3, 32);
    const struct {
        const char* what;
        std::string lines;  // after [Window00] at line 1
        PIXPOINT design, pixels;
        std::optional<panelhost::Rgba> top_left;  // of the background picture; none: no picture
        std::vector<std::pair<int, std::string>> problems;  // line, what it says
    } cases[] = {
        {"size_mm alone", "size_mm=64,48\n", {64, 48}, {64, 48}, std::nullopt, {}},
        {"an 8-bit background alone", "file=panel8.bmp\n", {40, 30}, {40, 30}, panelhost::Rgba{10, 20, 30, 255}, {}},
        {"a 24-bit top-down background twice size_mm", "size_mm=20,15\nfile=PANEL24.BMP\n", {20, 15}, {40, 30},
         panelhost::Rgba{1, 2, 3, 255}, {}},
        {"the larger background where file= is absent", "file_1024=panel24.bmp\nsize_mm=20,15\n", {20, 15}, {40, 30},
         panelhost::Rgba{1, 2, 3, 255}, {}},
        {"file= before the larger one", "file_1024=panel24.bmp\nfile=panel8.bmp\n", {40, 30}, {40, 30},
         panelhost::Rgba{10, 20, 30, 255}, {}},
        {"size_mm within 1 % of the background's aspect", "size_mm=200,151\nfile=wide.bmp\n", {200, 151}, {100, 75},
         panelhost::Rgba{10, 20, 30, 255}, {}},
        {"size_mm of another aspect than the background", "size_mm=20,20\nfile=panel8.bmp\n", {20, 20}, {40, 30},
         panelhost::Rgba{10, 20, 30, 255},
         {{2, "size_mm 20,20 is of another aspect than the background's 40 x 30 px, so the gauges are stretched; "
              "size_mm 20,15 keeps their shape"}}},
        {"a background not there", "size_mm=64,48\nfile=gone.bmp\n", {64, 48}, {64, 48}, std::nullopt,
         {{3, "file=gone.bmp: "}, }},
        {"a background of a depth not read", "size_mm=64,48\n\nfile=deep.bmp\n", {64, 48}, {64, 48}, std::nullopt,
         {{4, "32-bit bitmap with compression 0: only uncompressed 8-bit and 24-bit bitmaps are read; save it as an "
              "uncompressed 8-bit or 24-bit Windows BMP"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PanelFile file = gaugehost::parse_panel_file("[Window00]\n" + c.lines, "panel.cfg", folder.path());
        // Stops the case if the text itself was at fault, so that the problems checked below come
        // from window_look alone.
        ASSERT_TRUE(file.problems.empty()) << listed(file.problems);
        const WindowLook look = gaugehost::window_look(file, file.windows.at(0));
        EXPECT_EQ(look.sizing.design, c.design);
        EXPECT_EQ(look.sizing.pixels, c.pixels);
        // True for every case, also where the background fails, as size_mm still gives a size.
        EXPECT_TRUE(look.sizing.sized);
        EXPECT_EQ(look.look.size_px, c.pixels);
        // An ASSERT because the picture is dereferenced next.
        ASSERT_EQ(look.look.background_picture.has_value(), c.top_left.has_value());
        if (c.top_left) {
            // The top-left pixel tells which file was loaded, since the 8-bit and 24-bit pictures
            // differ in colour. It also shows that the channels were not swapped.
            EXPECT_EQ(look.look.background_picture->at(0, 0), *c.top_left);
            EXPECT_EQ(look.background_px, c.pixels);
        }
        // An ASSERT because the loop indexes both lists by the same number.
        ASSERT_EQ(look.problems.size(), c.problems.size()) << listed(look.problems);
        for (std::size_t i = 0; i < c.problems.size(); ++i) {
            EXPECT_EQ(look.problems[i].line, c.problems[i].first);
            EXPECT_NE(look.problems[i].message.find(c.problems[i].second), std::string::npos) << look.problems[i].message;
        }
        // Rescales a look already made, without going back to the panel file. The doubled pixels
        // must agree with its sizing.
        const WindowLook doubled = look.at_scale(2);
        EXPECT_EQ(doubled.look.size_px, (PIXPOINT{c.pixels.x * 2, c.pixels.y * 2}));
        // The far corner in design units must land on the far corner in pixels: with size_mm=20,15
        // on a 40 x 30 background, twice as large, 20 x 2 x 2 = 80 and 15 x 2 x 2 = 60.
        EXPECT_EQ(doubled.sizing.point_px(c.design), doubled.look.size_px);
    }
    // A missing background is an error, and names where it was looked for.
    const PanelFile missing = gaugehost::parse_panel_file("[Window00]\nsize_mm=64,48\nfile=gone.bmp\n", "panel.cfg", folder.path());
    const WindowLook look = gaugehost::window_look(missing, missing.windows.at(0));
    expect_one(look.problems, Severity::error, 3, "gone.bmp not found; copy the background there or correct the name");
    // A background that is no file is refused before anything is read from it.
    std::filesystem::create_directory(folder.path() / "folder.bmp");
    const PanelFile not_a_file = gaugehost::parse_panel_file("[Window00]\nfile=folder.bmp\n", "panel.cfg", folder.path());
    expect_one(gaugehost::window_look(not_a_file, not_a_file.windows.at(0)).problems, Severity::error, 2,
               "folder.bmp: a folder, not a file");
}

// Both the missing size and the fallback are checked: the error is reported, yet a look comes back
// that can still be used at one pixel a unit.
TEST(WindowLook, AWindowWithoutSizeOrBackgroundIsAnErrorAndTakesItsGaugesExtent) {
    const PanelFile file = gaugehost::parse_panel_file("\n[Window00]\ngauge00=wheellamps!wheellamps, 0, 0\n", "panel.cfg", ".");
    const WindowLook look = gaugehost::window_look(file, file.windows.at(0));
    expect_one(look.problems, Severity::error, 2, "[Window00] has neither size_mm nor a background to size it; give size_mm");
    EXPECT_FALSE(look.sizing.sized);
    // No size is made up: the optional stays empty, so that the extent can come from the gauges.
    EXPECT_FALSE(look.look.size_px);
    EXPECT_EQ(look.sizing.point_px({10, 20}), (PIXPOINT{10, 20})) << "one pixel a unit";
}

TEST(OpenWindow, PlacesAndSizesGaugesInDesignUnitsOfABackgroundTwiceTheirSize) {
    gaugetest::ScratchFolder folder("twice");
    write_bmp(folder.path() / "panel.bmp", 800, 600, 8);
    // Line 4 on: w and h; w alone; neither (the default width of 100); a module named in
    // another case.
    const std::string text =
        "[Window00]\nsize_mm=400,300\nfile=panel.bmp\n"
        "gauge00=wheellamps!wheellamps, 10, 20, 67, 68\n"
        "gauge01=speeddial!speeddial, 100, 0, 151\n"
        "gauge02=powerquad!quadlevers, 0, 100\n"
        "gauge03=SplitSwitch!splitswitch, 300, 250, 31, 29\n";
    // The same text is opened at both scales. The design units in it stay the same and every pixel
    // size follows.
    const struct {
        const char* at;
        double scale;
    } scales[] = {{"at the window's own size", 1.0}, {"drawn twice as large", 2.0}};
    for (const auto& s : scales) {
        SCOPED_TRACE(s.at);
        // Opened anew for each scale and unloaded at the end of the loop's body, so the two
        // sessions do not overlap.
        OpenedPanel panel(text, folder.path(), s.scale);
        EXPECT_TRUE(panel.look().problems.empty()) << listed(panel.look().problems);
        EXPECT_TRUE(panel.opened().problems.empty()) << listed(panel.opened().problems);
        // Takes the expected pixels at scale 1, not design units, despite its parameter's name.
        // The cast loses nothing, as the scales are 1 and 2.
        const auto px = [&](int design_px) { return static_cast<int>(design_px * s.scale); };
        // The background gives two pixels a unit, so gauge00 at 10, 20 goes to 20, 40 and its 67 x
        // 68 becomes 134 x 136. gauge01 gives w alone: 151 becomes 302, and the height follows
        // from its bitmap's shape. `gauge_scale` is the drawn size over the bitmap's: 1 for
        // gauge01, and 200 / 335 for the default width.
        const struct {
            PIXPOINT position, size;
            double gauge_scale;
        } expected[] = {
            {{px(20), px(40)}, {px(134), px(136)}, 2.0},
            {{px(200), 0}, {px(302), px(302)}, 1.0},
            // 100 units, 200 px wide: 318 x 200 / 335 = 189.9 high.
            {{0, px(200)}, {px(200), panelhost::scaled_size(318, 200.0 * s.scale / 335)}, 200.0 / 335},
            {{px(600), px(500)}, {px(62), px(58)}, 2.0},
        };
        // These three ASSERTs guard the loop, which reads all the lists by one index. They are
        // parallel here because every gauge opens; with one refused, origins and the session's
        // gauges are shorter than boxes.
        ASSERT_EQ(panel.opened().boxes.size(), std::size(expected));
        ASSERT_EQ(panel.session().gauges().size(), std::size(expected));
        ASSERT_EQ(panel.opened().origins.size(), std::size(expected));
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            SCOPED_TRACE("gauge0" + std::to_string(i));
            const gaugehost::PlacedBox& box = panel.opened().boxes[i];
            // Compares addresses: a box refers to the gauge line inside the PanelFile and not to a
            // copy, so the file has to outlive the opened window.
            EXPECT_EQ(box.line, &panel.file().windows[0].gauges[i]);
            EXPECT_TRUE(box.drawn);
            EXPECT_EQ(box.position_px, expected[i].position);
            EXPECT_EQ(box.size_px, expected[i].size);
            EXPECT_EQ(panel.session().gauges()[i].position, expected[i].position);
            // Both axes are expected to have the same scale, so none of these gauges is stretched,
            // whether its height was given or worked out.
            const panelhost::Scale drawn = panel.session().gauges()[i].gauge->scale();
            EXPECT_DOUBLE_EQ(drawn.x, expected[i].gauge_scale * s.scale);
            EXPECT_DOUBLE_EQ(drawn.y, expected[i].gauge_scale * s.scale);
            EXPECT_EQ(panel.opened().origins[i].line, 4 + int(i));
        }
        // The path keeps the spelling of the panel's line, not that of the other lines' lower-case
        // names.
        EXPECT_EQ(panel.opened().origins[3].module.filename(), "SplitSwitch.gau") << "as the line names it";
    }
}

// Four of the five lines fail, each for a different reason, and the good one stands among them. So
// one failure must neither stop the lines after it nor shift their results.
TEST(OpenWindow, MarksAndNamesTheLinesItCannotOpenAndOpensTheRest) {
    gaugetest::ScratchFolder folder("unopened");
    // The needed modules are copied to a folder of their own, so that "nosuch" is surely absent
    // and the message can be checked against one known folder.
    std::filesystem::copy_file(gauges_folder() / "powerquad.gau", folder.path() / "powerquad.gau");
    std::filesystem::copy_file(gauges_folder() / "wheellamps.gau", folder.path() / "wheellamps.gau");
    std::filesystem::copy_file(fixtures_folder() / "missing_bitmap.gau", folder.path() / "missing_bitmap.gau");
    // Has the right name but is plain text, so it is found and then cannot be loaded. The
    // temporary stream closes the file before the panel is opened.
    std::ofstream(folder.path() / "notes.gau") << "not a module\n";
    const std::string gauges = folder.path().string();
    OpenedPanel panel(
        "[Window00]\nsize_mm=400,300\n"
        "gauge00=nosuch!nosuch, 10, 20, 30, 40\n"
        "gauge01=powerquad!powerquad, 50, 60\n"
        "gauge02=notes!notes, 70, 80, 90\n"
        "gauge03=wheellamps!wheellamps, 100, 100, 67, 68\n"
        "gauge04=missing_bitmap!malformed, 120, 10, 20\n",
        folder.path(), 1.0, {folder.path()});
    const struct {
        int line;
        std::string says;
    } expected[] = {
        {3, "gauge00 nosuch!nosuch: not drawn: module nosuch.gau not found in " + gauges + ": copy it there or correct the name"},
        {4, "gauge01 powerquad!powerquad: not drawn: "},
        {5, "gauge02 notes!notes: not drawn: "},
        {7, "gauge04 missing_bitmap!malformed: not drawn: missing_bitmap!malformed: no background bitmap"},
    };
    const std::vector<PanelProblem>& problems = panel.opened().problems;
    ASSERT_EQ(problems.size(), std::size(expected)) << listed(problems);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(problems[i].severity, Severity::error);
        EXPECT_EQ(problems[i].line, expected[i].line);
        // rfind with position 0 can match at the very start alone, so a result of 0 means the
        // message begins with this text.
        EXPECT_EQ(problems[i].message.rfind(expected[i].says, 0), 0u) << problems[i].message;
        EXPECT_EQ(problems[i].window, "Window00");
    }
    // The module itself loads here and the gauge's name is what is wrong, so the message lists the
    // names the module does have.
    EXPECT_NE(problems[1].message.find("no gauge named \"powerquad\" (it has: quadlevers)"), std::string::npos)
        << problems[1].message;

    // Each marked where its line places it, as large as the line makes it, else square at
    // the usual default width.
    const struct {
        std::string gauge;
        PIXPOINT position, size;
    } marked[] = {
        {"nosuch!nosuch", {10, 20}, {30, 40}},
        {"powerquad!powerquad", {50, 60}, {100, 100}},
        {"notes!notes", {70, 80}, {90, 90}},
        {"missing_bitmap!malformed", {120, 10}, {20, 20}},
    };
    // Index of each mark's gauge line. The session lists just the gauges that failed, while the
    // boxes have one entry for each line, so the fourth mark belongs to line index 4.
    const std::size_t marked_lines[] = {0, 1, 2, 4};
    const auto& closed = panel.session().closed();
    ASSERT_EQ(closed.size(), std::size(marked));
    for (std::size_t i = 0; i < std::size(marked); ++i) {
        SCOPED_TRACE(marked[i].gauge);
        EXPECT_EQ(closed[i].gauge, marked[i].gauge);
        // The window has no background, so a design unit is one pixel and the positions are those
        // of the lines.
        EXPECT_EQ(closed[i].position, marked[i].position);
        // A mark without h is square: the bitmap that would give the height could not be read, so
        // w 90 makes 90 x 90, and no w at all makes 100 x 100.
        EXPECT_EQ(closed[i].size_px, marked[i].size);
        // Marks and problems are in the same order, that of the gauge lines, so one index serves
        // for both.
        EXPECT_NE(problems[i].message.find(closed[i].error), std::string::npos) << "the mark's error is the problem's";
        const gaugehost::PlacedBox& box = panel.opened().boxes[marked_lines[i]];
        EXPECT_FALSE(box.drawn);
        EXPECT_EQ(box.position_px, marked[i].position);
        EXPECT_EQ(box.size_px, marked[i].size);
    }
    ASSERT_EQ(panel.session().gauges().size(), 1u) << "the lamps alone are open, the gauge refused its width is not";
    EXPECT_TRUE(panel.opened().boxes[3].drawn);
    ASSERT_EQ(panel.opened().origins.size(), 1u);
    EXPECT_EQ(panel.opened().origins[0].line, 6);
}

// A gauge past an edge or out of shape is a warning and is still drawn; one too large to draw is
// an error and is marked instead.
TEST(OpenWindow, TellsOfGaugesOutsideTheWindowAndOfStretchedOnes) {
    gaugetest::ScratchFolder folder("outside");
    // With size_mm=100,50 this square picture makes a window that is itself stretched, so a
    // gauge's shape has to be judged in pixels and not in units.
    write_bmp(folder.path() / "square.bmp", 200, 200, 8);
    // The lamps' bitmap is 67 x 68.
    const struct {
        // The bitmap's shape gives the heights: 100 wide asks for 100 x 68 / 67 = 101.5, drawn as
        // 101, which is 1 px past a 100 px window. So h 101 is within 1 % and h 100 is not. On
        // square.bmp, w 50 is 100 px wide, and 101.5 px at four a unit make h 25. For the largest,
        // 1206 / 67 = 18.
        const char* what;
        std::string window;  // the lines before the gauge's, from line 2
        std::string place;   // after "gauge00=wheellamps!wheellamps, "
        std::optional<std::pair<Severity, std::string>> told;
    } cases[] = {
        {"touching every edge", "size_mm=67,68\n", "0, 0, 67, 68", std::nullopt},
        {"a pixel past the right edge", "size_mm=67,68\n", "1, 0, 67, 68",
         std::pair{Severity::warning, "reaches 1 px past the right edge of the 67 x 68 px window; move it or make it smaller"}},
        {"past the left and the top", "size_mm=100,100\n", "-5, -6, 67, 68",
         std::pair{Severity::warning, "reaches 5 px past the left edge, 6 px past the top edge of the 100 x 100 px window"}},
        {"its default width past the bottom", "size_mm=200,100\n", "0, 0",
         std::pair{Severity::warning, "reaches 1 px past the bottom edge"}},
        {"wholly outside", "size_mm=67,68\n", "67, 0, 67, 68",
         std::pair{Severity::warning, "lies wholly outside the 67 x 68 px window (its box: 67,0, 67 x 68 px), so it is not seen"}},
        {"wholly above", "size_mm=67,68\n", "0, -68, 67, 68", std::pair{Severity::warning, "lies wholly outside"}},
        {"stretched", "size_mm=200,200\n", "0, 0, 67, 34",
         std::pair{Severity::warning, "w 67 and h 34 stretch the gauge (its bitmap is 67 x 68 px); h 68 keeps its shape"}},
        {"within 1 % of its aspect", "size_mm=200,200\n", "0, 0, 100, 101", std::nullopt},
        {"just over 1 % off its aspect", "size_mm=200,200\n", "0, 0, 100, 100",
         std::pair{Severity::warning, "h 101 keeps its shape"}},
        // Two pixels a unit across and four down: 67 x 34 units draw 134 x 136 px, the
        // bitmap's shape; 50 x 50 draw 100 x 200.
        {"of its aspect in a window stretched by its background", "size_mm=100,50\nfile=square.bmp\n", "0, 0, 67, 34",
         std::nullopt},
        {"stretched in a window stretched by its background", "size_mm=100,50\nfile=square.bmp\n", "0, 0, 50, 50",
         std::pair{Severity::warning, "w 50 and h 50 stretch the gauge (its bitmap is 67 x 68 px); h 25 keeps its shape"}},
        {"drawn larger than the host draws a gauge", "size_mm=2000,2000\n", "0, 0, 1206",
         std::pair{Severity::error, "its box of 1206 x 1224 px draws it at 18 times its size, more than 16; make it smaller"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenedPanel panel("[Window00]\n" + c.window + "gauge00=wheellamps!wheellamps, " + c.place + "\n", folder.path());
        const std::vector<PanelProblem>& problems = panel.opened().problems;
        // No entry in `told` means that nothing may be reported, and the checks of severity and
        // wording do not apply.
        if (!c.told) {
            EXPECT_TRUE(problems.empty()) << listed(problems);
            continue;
        }
        // One for [Window00], one for each line in c.window, and one more for the gauge's own:
        // with size_mm alone that is 3, with file= as well 4.
        const int line = 2 + static_cast<int>(std::count(c.window.begin(), c.window.end(), '\n'));
        expect_one(problems, c.told->first, line, c.told->second);
        EXPECT_EQ(problems[0].message.rfind("gauge00 wheellamps!wheellamps: ", 0), 0u) << problems[0].message;
        // An error keeps the gauge from being drawn: it is marked in its place instead.
        const bool error = c.told->first == Severity::error;
        // A box exists for the line either way, and `drawn` tells whether a gauge or a mark stands
        // in it.
        EXPECT_EQ(panel.opened().boxes.at(0).drawn, !error);
        EXPECT_EQ(panel.session().gauges().size(), error ? 0u : 1u);
        EXPECT_EQ(panel.session().closed().size(), error ? 1u : 0u);
    }
}

// The order of the folders is the order of the search, so a module beside the panel comes before
// one of the same name in the simulator's folder.
TEST(ModulesFolders, LooksBesideThePanelThenInTheSimulatorsGaugesFolder) {
    gaugetest::ScratchFolder folder("simulator");
    // From this folder, three levels up is the scratch folder, where Gauges is made later on.
    const std::filesystem::path panel_folder = folder.path() / "Aircraft" / "C172" / "panel";
    std::filesystem::create_directories(panel_folder);
    const std::filesystem::path panel_cfg = panel_folder / "panel.cfg";
    const std::filesystem::path beside_only[] = {panel_folder};
    // Parentheses, not braces: std::vector{begin, end} would deduce a vector of two iterators.
    EXPECT_EQ(gaugehost::modules_folders(std::nullopt, panel_cfg), std::vector(std::begin(beside_only), std::end(beside_only)))
        << "no Gauges folder three up";
    // A bare file name has no parent path, so the current folder is spelled out as ".".
    EXPECT_EQ(gaugehost::modules_folders(std::nullopt, "panel.cfg"), std::vector<std::filesystem::path>{"."});
    EXPECT_EQ(gaugehost::modules_folders(gauges_folder(), panel_cfg), std::vector<std::filesystem::path>{gauges_folder()})
        << "the folder given, alone";

    // Made after the checks above, which depend on there being no Gauges folder yet.
    std::filesystem::create_directories(folder.path() / "Gauges");
    std::filesystem::copy_file(gauges_folder() / "wheellamps.gau", folder.path() / "Gauges" / "wheellamps.gau");
    const std::vector<std::filesystem::path> folders = gaugehost::modules_folders(std::nullopt, panel_cfg);
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0], panel_folder);
    // Asks whether both paths lead to the same folder, so the result may be spelled differently
    // from the path built here.
    EXPECT_TRUE(std::filesystem::equivalent(folders[1], folder.path() / "Gauges")) << folders[1];

    OpenedPanel panel("[Window00]\nsize_mm=200,200\ngauge00=wheellamps!wheellamps, 0, 0, 67, 68\n"
                      "gauge01=speeddial!speeddial, 0, 0, 67, 67\n",
                      panel_folder, 1.0, folders);
    ASSERT_EQ(panel.opened().origins.size(), 1u);
    // The panel's folder holds no modules, so the search had to go on to the second folder.
    EXPECT_EQ(panel.opened().origins[0].module, folders[1] / "wheellamps.gau") << "found in the simulator's folder";
    // The message names both folders in the order they were searched, so the user can see each
    // place a copy may go.
    expect_one(panel.opened().problems, Severity::error, 4,
               "module speeddial.gau not found in " + folders[0].string() + ", " + folders[1].string());
}

}  // namespace
