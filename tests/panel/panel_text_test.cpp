// Editing a panel.cfg's text: a gauge line set, added or removed changes the bytes of that
// line and nothing else, in files written as real ones are (comments, CRLF, a byte-order
// mark, odd spacing, lines of two to five numbers and a trailing field, several windows, a
// last line without a line end); an edit that cannot be made says why and changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "panel/panel_config.h"
#include "panel/panel_text.h"

namespace {

using gaugehost::PanelError;
using gaugehost::PanelText;
using gaugehost::PlacedGauge;

// A gauge as a --set or --add writes it: "gauge03", "a!b, 1, 2, 3".
PlacedGauge gauge(std::string key, std::string_view value) {
    // The value goes through gaugehost::read_gauge_value, so a malformed one throws PanelError
    // here, before any PanelText is touched. That text holds no key, which is why the key is set
    // separately.
    PlacedGauge placed = gaugehost::read_gauge_value(value);
    // The add cases pass an empty key, since PanelText::add picks the key itself and returns it.
    placed.key = std::move(key);
    return placed;
}

// One row of a table: an edit run on a fresh PanelText made from `before`, and the whole text it
// must leave. `what` names the row when it fails.
struct Edit {
    const char* what;
    std::string before;
    std::function<void(PanelText&)> edit;
    std::string after;
};

// Each case gets its own PanelText, so no edit sees the outcome of another. An edit that throws
// PanelError is not caught here and fails the calling test.
void expect_edits(const std::vector<Edit>& cases) {
    for (const Edit& c : cases) {
        // Without the trace a failure would show this shared line and not which row of the table
        // it came from.
        SCOPED_TRACE(c.what);
        PanelText text(c.before);
        c.edit(text);
        // The whole text is compared, not just the edited line, so a changed line end, comment or
        // byte-order mark elsewhere fails the case too.
        EXPECT_EQ(text.text(), c.after);
    }
}

// Builds an edit to be run later. The strings are captured by copy, because the arguments are gone
// by the time the table's edits run, and the gauge is parsed at that time as well.
auto set(std::string section, std::string key, std::string value) {
    return [=](PanelText& text) { text.set(section, gauge(key, value)); };
}

// The old line decides the form and the given gauge decides the numbers. Separators, comment and
// trailing field come from the line; w and h are written just where the gauge gives them, so a
// line of four numbers set to "a!b, 1, 2" ends with two.
TEST(PanelText, SetRewritesTheGaugeLineInTheFormItWasWrittenIn) {
    // Numbers are compared by value, not by digits: in "05, 010" set to 6, 10 the first changes
    // and is written as "6", while 010 already equals 10 and stays "010". A separator that has to
    // be added follows the line's own where they agree ("1,2" gains ",30") and is ", " where they
    // differ ("1,  2" gains ", 3").
    expect_edits({
        {"a line of x, y stays two numbers",
         "[Window00]\ngauge00=a!b, 1, 2\n", set("Window00", "gauge00", "a!b, 10, 20"),
         "[Window00]\ngauge00=a!b, 10, 20\n"},
        {"a line of x, y gains w where the gauge gives it, spaced as the line is",
         "[Window00]\ngauge00=a!b,1,2\n", set("Window00", "gauge00", "a!b, 5, 2, 30"),
         "[Window00]\ngauge00=a!b,5,2,30\n"},
        {"a line of x, y, w stays three unless the gauge gives h",
         "[Window00]\ngauge00=a!b, 1, 2, 3\n", set("Window00", "gauge00", "a!b, 1, 2, 4"),
         "[Window00]\ngauge00=a!b, 1, 2, 4\n"},
        {"a line of x, y, w gains h",
         "[Window00]\ngauge00=a!b,\t1,\t2,\t3\n", set("Window00", "gauge00", "a!b, 1, 2, 3, 9"),
         "[Window00]\ngauge00=a!b,\t1,\t2,\t3,\t9\n"},
        {"a gauge without w takes its default width: the line loses w and h",
         "[Window00]\ngauge00=a!b, 1, 2, 3, 4\n", set("Window00", "gauge00", "a!b, 1, 2"),
         "[Window00]\ngauge00=a!b, 1, 2\n"},
        {"the trailing field and the comment kept, in a CRLF file",
         "[Window00]\r\ngauge01=c!d, 1, 2, 3, 4,  night, 7   // the gear\r\nfile=x.bmp\r\n",
         set("Window00", "gauge01", "c!d, 11, 12, 13, 14"),
         "[Window00]\r\ngauge01=c!d, 11, 12, 13, 14,  night, 7   // the gear\r\nfile=x.bmp\r\n"},
        {"a trailing field the gauge gives replaces the line's",
         "[Window00]\ngauge01=c!d, 1, 2, 3, 4, night\n", set("Window00", "gauge01", "c!d, 1, 2, 3, 4, day"),
         "[Window00]\ngauge01=c!d, 1, 2, 3, 4, day\n"},
        {"spacing around = and before each comma kept, the key in any case",
         "[Window00]\n  Gauge02 = e!f ,1 ,2   // left\n", set("window00", "GAUGE02", "e!f, 7, 8, 9"),
         "[Window00]\n  Gauge02 = e!f ,7 ,8 ,9   // left\n"},
        {"a line of mixed spacing keeps each separator and gains the usual one",
         "[Window00]\ngauge00=a!b,1,  2\n", set("Window00", "gauge00", "a!b, 1, 2, 3"),
         "[Window00]\ngauge00=a!b,1,  2, 3\n"},
        {"a number of the same value keeps its digits",
         "[Window00]\ngauge00=a!b, 05, 010\n", set("Window00", "gauge00", "a!b, 6, 10"),
         "[Window00]\ngauge00=a!b, 6, 010\n"},
        {"another module and gauge",
         "[Window00]\ngauge00=a!b, 1, 2\n", set("Window00", "gauge00", "wheelhandle!wheelhandle, 1, 2"),
         "[Window00]\ngauge00=wheelhandle!wheelhandle, 1, 2\n"},
        {"a byte-order mark, and a section named in another case",
         "\xEF\xBB\xBF[WINDOW00]\r\ngauge00=a!b, 1, 2\r\n", set("Window00", "gauge00", "a!b, 3, 4"),
         "\xEF\xBB\xBF[WINDOW00]\r\ngauge00=a!b, 3, 4\r\n"},
        {"a last line without a line end stays without one",
         "[Window00]\ngauge00=a!b, 1, 2", set("Window00", "gauge00", "a!b, 3, 4"),
         "[Window00]\ngauge00=a!b, 3, 4"},
        {"only the window named, of several with the same key",
         "; the panel\n[Window Titles]\nWindow00=Main\nWindow01=Gear\n\n[Window00]\ngauge00=a!b, 1, 2\n\n"
         "[Window01]\nsize_mm=100,100\ngauge00=a!b, 1, 2\n",
         set("Window01", "gauge00", "a!b, 50, 60"),
         "; the panel\n[Window Titles]\nWindow00=Main\nWindow01=Gear\n\n[Window00]\ngauge00=a!b, 1, 2\n\n"
         "[Window01]\nsize_mm=100,100\ngauge00=a!b, 50, 60\n"},
        {"the first section of a name, which is the one read",
         "[Window00]\ngauge00=a!b, 1, 2\n[window00]\ngauge00=a!b, 1, 2\n", set("Window00", "gauge00", "a!b, 3, 4"),
         "[Window00]\ngauge00=a!b, 3, 4\n[window00]\ngauge00=a!b, 1, 2\n"},
    });
}

// The new line's place and its number are found separately: it goes after the last gauge line in
// the window, but is numbered from the highest. With gauge00, gauge05, gauge02 in that order it
// follows gauge02 and is called gauge06.
TEST(PanelText, AddWritesANewLineAfterTheWindowsLastGaugeLine) {
    // The key expected back comes last in the arguments. The gauge is handed over with an empty
    // key, as the number is for add to choose.
    const auto add = [](std::string section, std::string value, std::string key) {
        // The returned key is checked inside the edit, because expect_edits looks at the text
        // alone. A caller relies on that key to find the line again.
        return [=](PanelText& text) { EXPECT_EQ(text.add(section, gauge("", value)), key); };
    };
    // Spacing is copied from the gauge line before the new one when it is uniform, else ", " is
    // used. Line ends follow the file, with CRLF where it has none yet. If the last line has no
    // line end, one is put between it and the new line, and the new line is left without, so the
    // file still ends as it did.
    expect_edits({
        {"numbered one more than the window's highest, spaced as the line before it",
         "[Window00]\ngauge00=a!b,1,2\ngauge05=a!b,1,2\ngauge02=a!b,1,2\n\n; the end\n",
         add("Window00", "x!y, 3, 4", "gauge06"),
         "[Window00]\ngauge00=a!b,1,2\ngauge05=a!b,1,2\ngauge02=a!b,1,2\ngauge06=x!y,3,4\n\n; the end\n"},
        {"a window without gauge lines: after its last key line, with the file's CRLF",
         "[Window00]\r\nfile=a.bmp\r\nzorder=3 // not used\r\n\r\n; the gear window\r\n[Window01]\r\n",
         add("Window00", "x!y, 3, 4, 5, 6", "gauge00"),
         "[Window00]\r\nfile=a.bmp\r\nzorder=3 // not used\r\ngauge00=x!y, 3, 4, 5, 6\r\n\r\n; the gear window\r\n"
         "[Window01]\r\n"},
        {"a window of its section line only",
         "[Window00]\n[Window01]\ngauge00=a!b, 1, 2\n", add("Window00", "x!y, 3, 4", "gauge00"),
         "[Window00]\ngauge00=x!y, 3, 4\n[Window01]\ngauge00=a!b, 1, 2\n"},
        {"numbered by the window's own lines, not another window's",
         "[Window00]\ngauge07=a!b, 1, 2\n[Window01]\ngauge00=a!b, 1, 2\n", add("window01", "x!y, 3, 4", "gauge01"),
         "[Window00]\ngauge07=a!b, 1, 2\n[Window01]\ngauge00=a!b, 1, 2\ngauge01=x!y, 3, 4\n"},
        {"past 99, three digits",
         "[Window00]\ngauge99=a!b, 1, 2\n", add("Window00", "x!y, 3, 4", "gauge100"),
         "[Window00]\ngauge99=a!b, 1, 2\ngauge100=x!y, 3, 4\n"},
        {"w, h and a trailing field, after a line of mixed spacing",
         "[Window00]\ngauge00=a!b,1, 2\n", add("Window00", "x!y,3,4,5,6,night", "gauge01"),
         "[Window00]\ngauge00=a!b,1, 2\ngauge01=x!y, 3, 4, 5, 6, night\n"},
        {"after a last line without a line end, which the file keeps",
         "[Window00]\ngauge00=a!b, 1, 2", add("Window00", "x!y, 3, 4", "gauge01"),
         "[Window00]\ngauge00=a!b, 1, 2\ngauge01=x!y, 3, 4"},
        {"a file without a line end gets the simulator's",
         "[Window00]", add("Window00", "x!y, 3, 4", "gauge00"), "[Window00]\r\ngauge00=x!y, 3, 4"},
        {"a byte-order mark before the section",
         "\xEF\xBB\xBF[Window00]\nfile=a.bmp\n", add("Window00", "x!y, 3, 4", "gauge00"),
         "\xEF\xBB\xBF[Window00]\nfile=a.bmp\ngauge00=x!y, 3, 4\n"},
        {"into the first section of a name, which is the one read",
         "[Window00]\ngauge00=a!b, 1, 2\n[WINDOW00]\ngauge05=a!b, 1, 2\n", add("Window00", "x!y, 3, 4", "gauge01"),
         "[Window00]\ngauge00=a!b, 1, 2\ngauge01=x!y, 3, 4\n[WINDOW00]\ngauge05=a!b, 1, 2\n"},
    });
}

// A removed line takes its comment and its line end with it, so no blank line is left behind.
// Neighbouring lines keep their numbers: with gauge01 gone, gauge00 and gauge02 stay as they are.
TEST(PanelText, RemoveDeletesTheLineWithItsLineEnd) {
    // Section and key are passed as the case writes them, so "WINDOW00" and "Gauge00" have to
    // match [Window00] and gauge00 regardless of case.
    const auto remove = [](std::string section, std::string key) {
        return [=](PanelText& text) { text.remove(section, key); };
    };
    // The last line has no line end of its own to delete. Removing just "gauge01=c!d, 1, 2" would
    // leave the file ending in CRLF, so the CRLF before it is what goes.
    expect_edits({
        {"a line between others",
         "[Window00]\n// gauges\ngauge00=a!b, 1, 2\ngauge01=c!d, 1, 2 // gone\ngauge02=e!f, 1, 2\n",
         remove("Window00", "gauge01"), "[Window00]\n// gauges\ngauge00=a!b, 1, 2\ngauge02=e!f, 1, 2\n"},
        {"a CRLF line, named in another case",
         "\xEF\xBB\xBF[Window00]\r\ngauge00=a!b, 1, 2\r\nsize_mm=1,1\r\n", remove("WINDOW00", "Gauge00"),
         "\xEF\xBB\xBF[Window00]\r\nsize_mm=1,1\r\n"},
        {"a last line without a line end: the one before it goes, so that the file ends as it did",
         "[Window00]\r\ngauge00=a!b, 1, 2\r\ngauge01=c!d, 1, 2", remove("Window00", "gauge01"),
         "[Window00]\r\ngauge00=a!b, 1, 2"},
        {"of the window named only",
         "[Window00]\ngauge00=a!b, 1, 2\n[Window01]\ngauge00=a!b, 1, 2\n", remove("Window01", "gauge00"),
         "[Window00]\ngauge00=a!b, 1, 2\n[Window01]\n"},
    });
}

// Remove has to undo exactly what add put in, including a line end that add had to supply.
TEST(PanelText, AGaugeAddedAndRemovedAgainLeavesTheFileAsItWas) {
    // The four files cover the places add can write: after a gauge line with a CRLF, after a last
    // line without a line end, after a key line followed by a blank line and another section, and
    // after a lone section line. In the last, add writes a CRLF before its line and remove must
    // take it out again.
    for (const std::string before : {"[Window00]\r\ngauge00=a!b, 1, 2\r\n", "[Window00]\ngauge00=a!b, 1, 2",
                                     "\xEF\xBB\xBF[Window00]\nfile=a.bmp\n\n[Window01]\n", "[Window00]"}) {
        SCOPED_TRACE(before);
        PanelText text(before);
        // The key add returns is the one handle on the new line: gauge01 for the first two files,
        // gauge00 for the two without gauge lines.
        const std::string key = text.add("Window00", gauge("", "x!y, 3, 4"));
        // Guards the comparison below, which would also hold if add and remove both did nothing.
        EXPECT_NE(text.text(), before);
        text.remove("Window00", key);
        EXPECT_EQ(text.text(), before);
    }
}

// A copy must share no editable state with its source, so that a caller can keep an earlier text
// while editing a later one.
TEST(PanelText, CopiesAreVersionsOfTheirOwn) {
    PanelText first("[Window00]\ngauge00=a!b, 1, 2\n");
    PanelText second = first;
    // The edit is made on the copy and both are read afterwards, which would show a shared buffer
    // in the first.
    second.set("Window00", gauge("gauge00", "a!b, 3, 4"));
    EXPECT_EQ(first.text(), "[Window00]\ngauge00=a!b, 1, 2\n");
    EXPECT_EQ(second.text(), "[Window00]\ngauge00=a!b, 3, 4\n");
}

// Every refusal has to come as a PanelError whose message helps the user put it right, and has to
// leave the text untouched. An edit must therefore be checked in full before a byte of the text
// changes.
TEST(PanelText, AnEditThatCannotBeMadeSaysWhyAndChangesNothing) {
    const std::string before =
        "[Window Titles]\nWindow00=Main\n[Window00]\ngauge00=a!b, 1, 2\ngauge01=a!b, 1, 2, 3, 4, night\n"
        "gauge02=a!b, 1, 2\ngauge02=a!b, 5, 6\n[Views]\ngauge00=a!b, 1, 2\n";
    // `says` is a part of the message, not all of it, so a row can check just the words that tell
    // its refusal from the others.
    const struct {
        const char* what;
        std::function<void(PanelText&)> edit;
        std::string says;
    } cases[] = {
        {"a section that is not there", set("Window09", "gauge00", "a!b, 1, 2"),
         "no window section [Window09]; the file's windows: Window00 (Main)"},
        {"a section that is not a window", set("Views", "gauge00", "a!b, 1, 2"), "no window section [Views]"},
        {"a key that is not there", set("Window00", "gauge07", "a!b, 1, 2"),
         "no gauge07 in [Window00]; its gauge lines: gauge00, gauge01, gauge02, gauge02"},
        {"removing a key that is not there", [](PanelText& text) { text.remove("Window00", "gauge7"); },
         "no gauge7 in [Window00]"},
        {"adding to a section that is not there", [](PanelText& text) { text.add("Main", gauge("", "a!b, 1, 2")); },
         "no window section [Main]"},
        {"a key on two lines", set("Window00", "gauge02", "a!b, 1, 2"),
         "gauge02: on two lines of [Window00] (6 and 7); renumber one to edit it"},
        {"removing a key on two lines", [](PanelText& text) { text.remove("Window00", "gauge02"); }, "on two lines"},
        {"a trailing field without h before it", set("Window00", "gauge01", "a!b, 1, 2, 3"),
         "gauge01: its field after h, \"night\", needs w and h before it"},
        {"a height without a width",
         [](PanelText& text) {
             // Read without w and h, so that the height set next stands alone.
             PlacedGauge tall = gauge("gauge00", "a!b, 1, 2");
             // Text cannot express this gauge, because the numbers are told apart by position and
             // a third one would be read as w. It has to be built by hand.
             tall.height = 5;
             text.set("Window00", tall);
         },
         "gauge00: a height without a width"},
        {"a place the reader does not take",
         [](PanelText& text) {
             PlacedGauge far = gauge("gauge00", "a!b, 1, 2");
             // Put straight into the struct, so the value reaches set without passing through
             // read_gauge_value. 9000 is past the upper bound of 8192 that the message gives.
             far.position.x = 9000;
             text.set("Window00", far);
         },
         "gauge00: cannot be written so: x out of range (-8192 to 8192): 9000"},
        {"a name that would not read back",
         [](PanelText& text) {
             PlacedGauge spaced = gauge("", "a!b, 1, 2");
             // The space would be written in front of the comma and lost when the line is read
             // again, giving "b". The message shows two spaces after a!b: the name's own and the
             // one before "would". Its key is gauge03, the next after gauge02.
             spaced.gauge = "b ";
             text.add("Window00", spaced);
         },
         "gauge03: a!b  would not read back as given"},
        {"a name with a line end",
         [](PanelText& text) {
             PlacedGauge broken = gauge("gauge00", "a!b, 1, 2");
             // Written as it is, the name would split the gauge line in two and leave "x!b, 1, 2"
             // as a line of its own.
             broken.module = "a\r\nx";
             text.set("Window00", broken);
         },
         "gauge00: cannot be written so"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PanelText text(before);
        // An edit that goes through reaches ADD_FAILURE, which prints the text it made. An
        // exception of a type other than PanelError is not caught and fails the test as well.
        try {
            c.edit(text);
            ADD_FAILURE() << "no error; the text became:\n" << text.text();
        } catch (const PanelError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos)
                << "got: " << error.what() << "\nexpected it to say: " << c.says;
        }
        // Checked after the catch, on the same object that refused the edit: a half-made change
        // would show here.
        EXPECT_EQ(text.text(), before);
    }
}

// 2147483647 is the largest 32-bit signed integer, so one more than the window's highest number
// would overflow. The edit must be refused rather than wrap to a negative number or reuse a key.
TEST(PanelText, AWindowNumberedUpToTheLargestNumberTakesNoNewLine) {
    const std::string before = "[Window00]\ngauge2147483647=a!b, 1, 2\n";
    PanelText text(before);
    EXPECT_THROW(text.add("Window00", gauge("", "a!b, 1, 2")), PanelError);
    EXPECT_EQ(text.text(), before);
}

// Spaces around the whole value and after the commas are dropped, and the numbers are taken in the
// order x, y, w, h, with the trailing field last.
TEST(PanelText, AGaugeValueIsReadAsTheFileReadsIt) {
    const PlacedGauge read = gaugehost::read_gauge_value(" wheelhandle!wheelhandle, 540, 90, 15, 75, night ");
    EXPECT_EQ(read.module, "wheelhandle");
    EXPECT_EQ(read.gauge, "wheelhandle");
    EXPECT_EQ(read.position.x, 540);
    EXPECT_EQ(read.position.y, 90);
    EXPECT_EQ(read.width, 15);
    EXPECT_EQ(read.height, 75);
    EXPECT_EQ(read.parameter, "night");
    // Refused for want of a "!" between module and gauge.
    EXPECT_THROW(gaugehost::read_gauge_value("wheelhandle, 1, 2"), PanelError);
    // A module is a plain name looked up in the gauge folders, so one with a path in it is
    // refused.
    EXPECT_THROW(gaugehost::read_gauge_value("../a!b, 1, 2"), PanelError);
}

}  // namespace
