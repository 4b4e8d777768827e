// gaugeview's model on the built modules and the example panel: what the pointer shows over
// each gauge's areas, a click and a held drag as the scenarios make them, the clock with its
// pause and step, the controls (scale, night, failed electrics, airspeed, reset), pictures
// and recordings written, the side panel, and bad input refused in gaugehost's words.
#include <gtest/gtest.h>

#include <fstream>

#include "file_contents.h"
#include "png_chunks.h"
#include "png_reader.h"
#include "printers.h"
#include "viewed_files.h"

namespace {

using gaugeview::Viewer;
using namespace viewer_test;

// Where the example panel.cfg places the gauges the tests reach, in its pixels at scale 1.
constexpr PIXPOINT lamps_click{550, 40};          // the lamps at (520, 10), 67 x 68
// Gauge point (40, 10) of the quadrant: 370 - 330 and 20 - 10.
constexpr PIXPOINT power_column_top{370, 20};     // the quadrant at (330, 10), drawn 167 x 159
// Same x as the column's top, so a drag between the two points runs straight down; 400 is still
// inside the 480-pixel-high window.
constexpr PIXPOINT far_below_quadrant{370, 400};  // well below the quadrant's bottom at 169
constexpr PIXPOINT lamps_box_left_top{520, 10};
constexpr PIXPOINT lamps_box_size{67, 68};

// The tooltip says what a click or a drag does in the aircraft's words, then the help id; a
// mouse function's events are named once it has sent them.
TEST(ViewerPointer, EachAreaShowsItsCursorAndWhatAClickOrDragDoes) {
    const struct {
        const char* module;  // "panel": the example panel
        int scale;
        std::vector<PIXPOINT> pressed;  // clicked first, a frame after each
        PIXPOINT point;                 // in the picture's pixels
        Cursor cursor;
        const char* tooltip;
    } cases[] = {
        {"wheellamps", 1, {}, {30, 30}, Cursor::hand, "click: gear handle, toggles (event 0x10022)\nhelp 0xa014"},
        {"wheellamps", 2, {}, {60, 60}, Cursor::hand, "click: gear handle, toggles (event 0x10022)\nhelp 0xa014"},
        {"wheellamps", 1, {}, {0, 0}, Cursor::none, "help 0xa014"},  // the parent, outside the lamp child
        {"speeddial", 1, {}, {150, 150}, Cursor::none, "help 0xa809"},
        {"splitswitch", 1, {}, {5, 10}, Cursor::down_arrow, "click: mouse function\nhelp 0xa106"},
        {"splitswitch", 1, {{5, 10}}, {5, 10}, Cursor::down_arrow,
         "click: selector, sets its position (event 0x101fc)\nhelp 0xa106"},
        {"splitswitch", 1, {{5, 10}}, {25, 10}, Cursor::up_arrow, "click: mouse function\nhelp 0xa106"},
        {"powerquad", 1, {}, {80, 100}, Cursor::hand, "drag: mouse function\nhelp 0xa814"},
        {"powerquad", 1, {{80, 100}}, {80, 200}, Cursor::hand, "drag: power lever, moves (event 0x1011c)\nhelp 0xa814"},
        {"powerquad", 1, {{180, 100}}, {180, 100}, Cursor::hand, "drag: prop lever, moves (event 0x10183)\nhelp 0xad04"},
        {"powerquad", 1, {{250, 100}}, {250, 100}, Cursor::hand,
         "drag: condition lever, moves (event 0x1017f)\nhelp 0xad05"},
        {"powerquad", 1, {}, {147, 100}, Cursor::none, ""},  // between the power and prop columns
        {"wheelhandle", 1, {}, {7, 30}, Cursor::hand, "click: gear handle, toggles (event 0x10022)\nhelp 0xab30"},
        {"ignitepanel", 1, {}, {30, 15}, Cursor::hand, "click: starter, engages (event 0x102b0)\nhelp 0xac01"},
        {"ignitepanel", 1, {}, {30, 50}, Cursor::hand, "click: mouse function\nhelp 0xab27"},
        {"ignitepanel", 1, {{30, 50}}, {30, 50}, Cursor::hand, "click: fuel, turns on (event 0x101a4)\nhelp 0xab27"},
        {"ignitepanel", 1, {{30, 50}, {30, 50}}, {30, 50}, Cursor::hand,
         "click: fuel, turns on (event 0x101a4); fuel, turns off (event 0x101a3)\nhelp 0xab27"},
        {"panel", 1, {}, lamps_click, Cursor::hand, "click: gear handle, toggles (event 0x10022)\nhelp 0xa014"},
        {"panel", 1, {{360, 250}}, {360, 250}, Cursor::hand, "click: fuel, turns on (event 0x101a4)\nhelp 0xab27"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.module) + " at scale " + std::to_string(c.scale) + ", " + std::to_string(c.point.x) +
                     "," + std::to_string(c.point.y) + " after " + std::to_string(c.pressed.size()) + " presses");
        Viewer viewer;
        ASSERT_FALSE(viewer.set_scale(c.scale));
        ASSERT_TRUE(opens(viewer, c.module == std::string("panel") ? example_panel_request() : module_request(c.module)));
        for (const PIXPOINT& point : c.pressed) {
            viewer.press(point);
            viewer.release();
            viewer.tick();
        }
        const gaugeview::PointerLook look = viewer.pointer_at(c.point);
        EXPECT_EQ(look.cursor, c.cursor);
        EXPECT_EQ(look.tooltip, c.tooltip);
    }
}

// What a mouse function was seen to send belongs to the gauges open: another module opened
// (or the same one anew) starts unseen.
TEST(ViewerPointer, AMouseFunctionsEventsAreForgottenWithTheGaugesThatSentThem) {
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, module_request("powerquad")));
    viewer.press({80, 100});
    viewer.release();
    ASSERT_EQ(viewer.pointer_at({80, 100}).tooltip, "drag: power lever, moves (event 0x1011c)\nhelp 0xa814");
    ASSERT_TRUE(opens(viewer, module_request("powerquad")));
    EXPECT_EQ(viewer.pointer_at({80, 100}).tooltip, "drag: mouse function\nhelp 0xa814");
}

// The lamps clicked on the example panel: the event journalled, the handle down at once, the
// legs travelling; five seconds on the window is what gaugehost draws of the same run.
TEST(ViewerPanel, AClickOnTheLampsLowersTheGearAsGaugehostDrawsIt) {
    gaugetest::ScratchFolder folder("viewer_gear");
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, example_panel_request()));
    // Pressed before the first tick, so the event belongs to frame 0, which the label below and
    // the scenario's "0 click" both depend on.
    viewer.press(lamps_click);
    viewer.release();
    EXPECT_FALSE(viewer.dragging()) << "the lamps answer no drag";
    ticks(viewer, 18);

    const gaugeview::SidePanel side = viewer.side_panel();
    ASSERT_EQ(side.key_events.size(), 1u);
    EXPECT_EQ(side.key_events[0].value, "0x10022 value 0: gear handle toggled");
    EXPECT_EQ(side.key_events[0].label, "frame 0");
    EXPECT_EQ(line_value(side.aircraft, "gear handle"), "down");
    // The leg runs from 0 (up) to 16383 (locked down). After one second it must be strictly
    // between the two: 0 would mean the click had no effect, 16383 that the leg jumped.
    const double nose_leg = std::stod(line_value(side.aircraft, "nose gear leg"));
    EXPECT_GT(nose_leg, 0.0);
    EXPECT_LT(nose_leg, 16383.0) << "in transit after one second";

    // 72 ticks more, 90 with the 18 above, which matches gaugehost's --seconds 5 at 18 frames a
    // second. A different total would compare two different moments of the run.
    ticks(viewer, 5 * 18 - 18);
    const std::filesystem::path still = folder.path() / "gear.png";
    const std::filesystem::path scenario = folder.path() / "click.txt";
    // gaugehost gets the same click at the same frame as the viewer had. The stream is a
    // temporary, closed at the end of the statement, so the scenario is on disk before gaugehost
    // reads it.
    std::ofstream(scenario) << "0 click " << lamps_click.x << "," << lamps_click.y << "\n";
    const gaugetest::ProgramRun run =
        gaugehost({"--panel", example_panel().string(), "--gauges", gauges_folder().string(), "--scenario",
                   scenario.string(), "--seconds", "5", "--png", still.string()});
    ASSERT_EQ(run.exit_code, 0u) << run.err;
    const panelhost::Pixels drawn = gaugetest::read_png(still);
    // With the legs at the end of their travel, the picture compared next shows the finished
    // movement.
    EXPECT_EQ(line_value(viewer.side_panel().aircraft, "right gear leg"), "16383") << "locked down";
    EXPECT_TRUE(same_pixels(viewer.picture(), drawn)) << "the window as gaugehost draws it five seconds on";
}

// Pressed at the top of the power column and held while the pointer goes far below the
// quadrant: every move reaches the lever, which ends in reverse.
TEST(ViewerPanel, AHeldDragFollowsThePointerPastTheGaugeIntoReverse) {
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, example_panel_request()));
    viewer.press(power_column_top);
    ASSERT_TRUE(viewer.dragging());
    const int moves = 10;
    for (int i = 1; i <= moves; ++i) {
        // Multiplies before dividing: y goes 20 + 380 * i / 10, so 58, 96, 134, 172 and on to 400.
        // With i / moves first, integer division would give 0 until the last move. From the fourth
        // move on the pointer is below the quadrant's bottom at 169, where just the held drag can
        // still reach the lever.
        viewer.move({power_column_top.x, power_column_top.y + (far_below_quadrant.y - power_column_top.y) * i / moves});
        // One tick after each move puts move i before frame i - 1, so the ten moves fall in frames
        // 0 to 9.
        viewer.tick();
    }
    viewer.release();
    EXPECT_FALSE(viewer.dragging());
    viewer.move(power_column_top);  // no longer held: reaches nothing

    // One event for every move, each in the frame it came before, the latest first.
    const gaugeview::SidePanel side = viewer.side_panel();
    // The list is cut to key_events_listed, so the ten moves do not all show; the size is asserted
    // first because the lines below index into it.
    ASSERT_EQ(side.key_events.size(), gaugeview::key_events_listed) << "the latest, of more than that";
    for (std::size_t i = 0; i < side.key_events.size(); ++i) {
        // Newest first: entry 0 is the tenth move, in frame 10 - 1 - 0 = 9, entry 1 is in frame 8,
        // and so on.
        EXPECT_EQ(side.key_events[i].label, "frame " + std::to_string(moves - 1 - static_cast<int>(i)));
        // Eight characters take in the id and the space after it, so a longer id starting with the
        // same digits would not match. The values differ from move to move and are left out.
        EXPECT_EQ(side.key_events[i].value.substr(0, 8), "0x1011c ") << side.key_events[i].value;
    }
    // The same -4096 has to show in the event, the aircraft and the token the gauge reads. It also
    // proves the move after the release was ignored, since that one went back to the top of the
    // column.
    EXPECT_EQ(side.key_events[0].value, "0x1011c value -4096: power lever set");
    EXPECT_EQ(line_value(side.aircraft, "power lever"), "-4096");
    EXPECT_EQ(line_value(side.tokens, "128 power lever"), "-4096");
}

TEST(ViewerClock, PausedTheClockStandsAndAStepMovesItOneFrame) {
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, module_request("wheellamps")));
    viewer.press({30, 30});
    // One tick starts the leg moving, so that a standing clock can be told from a gear that never
    // left its place.
    viewer.tick();
    const std::string moving = line_value(viewer.side_panel().aircraft, "nose gear leg");
    viewer.set_paused(true);
    EXPECT_TRUE(viewer.paused());
    ticks(viewer, 10);
    EXPECT_EQ(line_value(viewer.side_panel().aircraft, "nose gear leg"), moving) << "paused";
    viewer.step();
    const std::string stepped = line_value(viewer.side_panel().aircraft, "nose gear leg");
    // Compared as numbers, since as text "900" would sort after "1000".
    EXPECT_GT(std::stod(stepped), std::stod(moving));
    viewer.set_paused(false);
    // Once the pause is lifted, an ordinary tick has to move the leg again, on from where the step
    // left it.
    viewer.tick();
    EXPECT_GT(std::stod(line_value(viewer.side_panel().aircraft, "nose gear leg")), std::stod(stepped));
    EXPECT_EQ(viewer.rate_per_second(), 18);
}

// Scale 2 mid-way through the gear's travel: the aircraft, its legs and the key events go on
// from where they stood, and the picture is twice the size each way.
TEST(ViewerControls, ANewScaleKeepsTheAircraftAndDrawsTwiceTheSize) {
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, example_panel_request()));
    viewer.press(lamps_click);
    viewer.release();
    // The lever is moved as well as the gear, so the comparison after the new scale covers both a
    // value that stands and legs in travel.
    viewer.press(power_column_top);
    viewer.move({power_column_top.x, power_column_top.y + 40});
    viewer.release();
    ticks(viewer, 20);
    const gaugeview::SidePanel before = viewer.side_panel();
    // A copy, since the viewer's own picture is replaced when the scale changes.
    const panelhost::Pixels small = viewer.picture();

    ASSERT_FALSE(viewer.set_scale(2));
    EXPECT_EQ(viewer.scale(), 2);
    EXPECT_EQ(viewer.picture().width, 2 * small.width);
    EXPECT_EQ(viewer.picture().height, 2 * small.height);
    // Read before any further tick: the legs are in travel, so a tick in between would make the
    // values differ.
    const gaugeview::SidePanel after = viewer.side_panel();
    for (const gaugeview::SideLine& line : before.aircraft) {
        EXPECT_EQ(line_value(after.aircraft, line.label), line.value) << line.label;
    }
    // The values of the events are compared and their frame labels are not, so this test leaves
    // open how frames are numbered after a new scale.
    ASSERT_EQ(after.key_events.size(), before.key_events.size());
    for (std::size_t i = 0; i < after.key_events.size(); ++i) {
        EXPECT_EQ(after.key_events[i].value, before.key_events[i].value);
    }

    viewer.tick();
    EXPECT_GT(std::stod(line_value(viewer.side_panel().aircraft, "right gear leg")),
              std::stod(line_value(before.aircraft, "right gear leg")))
        << "the legs travel on";
    // The lamps' area is met at the new scale's points.
    EXPECT_EQ(viewer.pointer_at({lamps_click.x * 2, lamps_click.y * 2}).cursor, Cursor::hand);

    const struct {
        int scale;
        const char* said;
    } refused[] = {{0, "scale 0: expected 1 to 4"}, {5, "scale 5: expected 1 to 4"}};
    for (const auto& c : refused) {
        // An empty optional means the scale was accepted; value_or turns that into "taken", which
        // matches no refusal and reads plainly in the failure. 0 and 5 are the values just outside
        // the range.
        EXPECT_EQ(viewer.set_scale(c.scale).value_or("taken"), c.said);
        EXPECT_EQ(viewer.scale(), 2);
    }
}

// A scale at which the window could not be drawn is refused, and the window stays as it was
// at its scale, the aircraft with it.
TEST(ViewerControls, AScaleTheWindowCannotTakeIsRefusedAndTheWindowStays) {
    Viewer viewer;
    // The largest window the host draws opens; twice its size does not, nor one a pixel taller.
    gaugetest::ScratchFolder huge("viewer_scale_huge");
    const std::filesystem::path largest_window =
        panel_with(huge, {module_path("wheellamps")}, "size_mm=8192,4096\ngauge00=wheellamps!wheellamps, 0, 0\n");
    ASSERT_TRUE((opens(viewer, gaugeview::ViewRequest{.path = largest_window, .panel = true})));
    viewer.press({30, 30});
    viewer.tick();
    EXPECT_EQ(viewer.set_scale(2).value_or("taken"),
              "scale 2: the window would be 16384 x 8192 pixels, more than the 33554432 the host draws");
    EXPECT_EQ(viewer.scale(), 1);
    EXPECT_EQ(viewer.picture().width, 8192);
    gaugetest::ScratchFolder taller("viewer_scale_taller");
    const std::filesystem::path taller_window =
        panel_with(taller, {module_path("wheellamps")}, "size_mm=8192,4097\ngauge00=wheellamps!wheellamps, 0, 0\n");
    EXPECT_EQ(viewer.open({.path = taller_window, .panel = true}).value_or("opened"),
              "scale 1: the window would be 8192 x 4097 pixels, more than the 33554432 the host draws");
    EXPECT_EQ(viewer.picture().width, 8192);
    EXPECT_EQ(line_value(viewer.side_panel().aircraft, "gear handle"), "down");
    EXPECT_EQ(viewer.pointer_at({30, 30}).cursor, Cursor::hand);
}

TEST(ViewerControls, ResetStartsTheAircraftAfresh) {
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, example_panel_request()));
    ticks(viewer, 2);
    // Taken two ticks after opening. The comparison at the end also comes two ticks after the
    // reset, so both pictures show the same moment of a run.
    const panelhost::Pixels at_start = viewer.picture();
    viewer.press(lamps_click);
    // An airspeed besides the gear, so that the reset has to clear both what a click did and what
    // a control set.
    viewer.set_airspeed(200);
    ticks(viewer, 30);
    // As with opening, an empty optional means success.
    ASSERT_FALSE(viewer.reset_aircraft());
    EXPECT_TRUE(viewer.side_panel().key_events.empty());
    EXPECT_EQ(line_value(viewer.side_panel().aircraft, "gear handle"), "up");
    EXPECT_EQ(viewer.airspeed(), 0.0);
    ticks(viewer, 2);
    EXPECT_TRUE(same_pixels(viewer.picture(), at_start));
}

// Night and failed electrics change the picture at once, the clock standing, and back again.
TEST(ViewerControls, NightAndFailedElectricsRedrawAtOnce) {
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, example_panel_request()));
    viewer.press(lamps_click);
    ticks(viewer, 5 * 18);  // the lamps green, which failed electrics put out
    // With the clock standing, a difference between the pictures below can come just from the
    // switch that was changed.
    viewer.set_paused(true);
    const panelhost::Pixels day = viewer.picture();
    // The electrics are judged on the lamps' box alone, so a change elsewhere on the panel cannot
    // pass for the lamps going out.
    const panelhost::Pixels day_lamps = cut(day, lamps_box_left_top, lamps_box_size);

    viewer.set_night(true);
    EXPECT_TRUE(viewer.night());
    EXPECT_FALSE(same_pixels(viewer.picture(), day)) << "dimmed";
    viewer.set_night(false);
    // Switching back must give the day picture pixel for pixel, so neither switch may leave a
    // trace or advance a gauge.
    EXPECT_TRUE(same_pixels(viewer.picture(), day));

    viewer.set_electrics_failed(true);
    EXPECT_TRUE(viewer.electrics_failed());
    EXPECT_FALSE(same_pixels(cut(viewer.picture(), lamps_box_left_top, lamps_box_size), day_lamps)) << "the lamps out";
    viewer.set_electrics_failed(false);
    EXPECT_TRUE(same_pixels(viewer.picture(), day));
}

// The airspeed set holds token 61 where it is put; the needle follows it, and no change takes
// it below 0.
TEST(ViewerControls, AirspeedMovesTheNeedleAndStaysAtOrAboveZero) {
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, module_request("speeddial")));
    ticks(viewer, 2);
    const panelhost::Pixels at_rest = viewer.picture();

    viewer.set_airspeed(120);
    // 120 plus one step makes 130, so the test also fixes the step at 10 knots.
    viewer.change_airspeed(gaugeview::airspeed_step_knots);
    EXPECT_EQ(viewer.airspeed(), 130.0);
    // Three seconds give the needle time to settle. The further second below must not change the
    // picture, which shows both that it has settled and that the airspeed is not drifting.
    ticks(viewer, 3 * 18);
    EXPECT_EQ(line_value(viewer.side_panel().tokens, "61 airspeed"), "130");
    const panelhost::Pixels at_130 = viewer.picture();
    EXPECT_FALSE(same_pixels(at_130, at_rest));
    ticks(viewer, 18);
    EXPECT_TRUE(same_pixels(viewer.picture(), at_130)) << "held where it was put";

    // 130 - 500 would be -370. The floor of 0 is checked for a change and then, with -3, for a
    // value set directly.
    viewer.change_airspeed(-500);
    EXPECT_EQ(viewer.airspeed(), 0.0);
    viewer.set_airspeed(-3);
    EXPECT_EQ(viewer.airspeed(), 0.0);
    ticks(viewer, 3 * 18);
    EXPECT_EQ(line_value(viewer.side_panel().tokens, "61 airspeed"), "0");
    EXPECT_TRUE(same_pixels(viewer.picture(), at_rest)) << "back at rest";
}

TEST(ViewerSidePanel, ListsEveryTokenReadTheAircraftAndTheLatestKeyEventsFirst) {
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, example_panel_request()));
    // Taken right after opening, with no tick by the test: the tokens have to be listed by then.
    const gaugeview::SidePanel side = viewer.side_panel();
    std::vector<std::string> labels;
    for (const gaugeview::SideLine& line : side.tokens) labels.push_back(line.label);
    for (const char* label : {"61 airspeed", "128 power lever", "129 prop lever", "130 condition lever", "307 fuel",
                              "331 gear handle", "332 nose gear leg", "333 left gear leg", "334 right gear leg"}) {
        // Tokens are looked up one by one, so their order is free and further ones may be listed.
        // The aircraft's lines below are compared as a whole list, where both order and number
        // count.
        EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
    }
    std::vector<std::string> aircraft;
    for (const gaugeview::SideLine& line : side.aircraft) aircraft.push_back(line.label);
    EXPECT_EQ(aircraft, (std::vector<std::string>{"gear handle", "nose gear leg", "left gear leg", "right gear leg",
                                                  "power lever", "prop lever", "condition lever", "fuel",
                                                  "starter presses", "selector"}));
    EXPECT_TRUE(side.key_events.empty());

    // The fuel button, on the ignition panel at (330, 200): fuel on, stored as the integer 1.
    viewer.press({360, 250});
    // The press above is at (30, 50) of the ignition panel: 360 - 330 and 250 - 200. The tick
    // between the two presses puts them in frames 0 and 1, which the labels and the order below
    // rely on.
    viewer.tick();
    viewer.press(lamps_click);
    viewer.tick();
    const gaugeview::SidePanel later = viewer.side_panel();
    ASSERT_EQ(later.key_events.size(), 2u);
    EXPECT_EQ(later.key_events[0].value, "0x10022 value 0: gear handle toggled") << "newest first";
    EXPECT_EQ(later.key_events[0].label, "frame 1");
    EXPECT_EQ(later.key_events[1].value, "0x101a4 value 0: fuel on");
    EXPECT_EQ(line_value(later.aircraft, "fuel"), "on");
    // The token's 64 bits as sixteen hex digits, unlike the levers and the airspeed, which are
    // listed as plain numbers.
    EXPECT_EQ(line_value(later.tokens, "307 fuel"), "raw 0000000000000001");
}

TEST(ViewerFiles, ASavedPictureIsThePictureAndAnUnwritablePathIsNamed) {
    gaugetest::ScratchFolder folder("viewer_save");
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, example_panel_request()));
    // Saved at scale 2, so the file has to hold the picture as shown, 1280 x 960, and not the
    // panel's size at scale 1.
    ASSERT_FALSE(viewer.set_scale(2));
    ticks(viewer, 3);
    const std::filesystem::path png = folder.path() / "window.png";
    const std::optional<std::string> saved = viewer.save_picture(png);
    // The message after << is evaluated just when the assertion fails, which is when saved holds
    // one to dereference.
    ASSERT_FALSE(saved) << *saved;
    EXPECT_TRUE(same_pixels(gaugetest::read_png(png), viewer.picture()));

    const std::filesystem::path nowhere = folder.path() / "no such folder" / "window.png";
    EXPECT_EQ(viewer.save_picture(nowhere).value_or("written"), "cannot write PNG file " + nowhere.string());
    // A failed save must not create the missing folder on its way.
    EXPECT_FALSE(std::filesystem::exists(nowhere.parent_path()));
}

TEST(ViewerFiles, ARecordingHoldsEveryFrameOfTheClockUntilStopped) {
    gaugetest::ScratchFolder folder("viewer_record");
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, example_panel_request()));
    const std::filesystem::path png = folder.path() / "recorded.png";
    viewer.start_recording(png);
    EXPECT_TRUE(viewer.recording());
    viewer.press(lamps_click);
    viewer.tick();
    const panelhost::Pixels first = viewer.picture();
    ticks(viewer, 6);
    viewer.set_paused(true);
    ticks(viewer, 4);  // no frames while the clock stands
    viewer.step();
    EXPECT_EQ(viewer.set_scale(2).value_or("taken"), "stop the recording first: its frames are all of one size");
    const std::optional<std::string> stopped = viewer.stop_recording();
    ASSERT_FALSE(stopped) << *stopped;
    EXPECT_FALSE(viewer.recording());

    const std::vector<std::uint8_t> bytes = gaugetest::file_bytes(png);
    EXPECT_EQ(gaugetest::animation_frames(bytes), 8u);
    EXPECT_TRUE(same_pixels(gaugetest::read_png(png), first)) << "the first frame is the first tick's picture";

    const std::filesystem::path nowhere = folder.path() / "no such folder" / "recorded.png";
    viewer.start_recording(nowhere);
    viewer.step();
    EXPECT_EQ(viewer.stop_recording().value_or("written"), "cannot write animated PNG file " + nowhere.string());
    EXPECT_FALSE(viewer.recording());
}

// At its limit a recording takes no more frames, the clock running on; the stop says how
// many the file holds, complete.
TEST(ViewerFiles, ARecordingAtItsLimitHoldsTheFramesBeforeIt) {
    gaugetest::ScratchFolder folder("viewer_record_limit");
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, module_request("wheellamps")));
    const std::filesystem::path png = folder.path() / "recorded.png";
    viewer.start_recording(png, 4 << 10);
    viewer.press({30, 30});
    ticks(viewer, 200);
    EXPECT_EQ(viewer.frames(), 200u);
    const std::optional<std::string> stopped = viewer.stop_recording();
    const std::vector<std::uint8_t> bytes = gaugetest::file_bytes(png);
    const std::uint32_t frames = gaugetest::animation_frames(bytes);
    EXPECT_GT(frames, 1u);
    EXPECT_LT(frames, 200u);
    EXPECT_LE(bytes.size(), 4u << 10);
    EXPECT_EQ(stopped.value_or("no word of it"),
              png.string() + ": holds the " + std::to_string(frames) + " frames before its limit of 4 KB");
}

// Bad input gets gaugehost's own message, and what was shown stays shown, aircraft and all.
TEST(ViewerOpen, BadInputIsRefusedInGaugehostsWordsAndWhatIsShownStays) {
    gaugetest::ScratchFolder folder("viewer_bad_input");
    const std::filesystem::path notes = folder.path() / "notes.gau";
    std::ofstream(notes) << "not a module\n";
    const std::filesystem::path missing = folder.path() / "missing.gau";
    const std::filesystem::path no_panel = folder.path() / "missing.cfg";
    gaugetest::ScratchFolder empty("viewer_no_windows");
    const std::filesystem::path no_windows = panel_file(empty.path(), {}, "[Window Titles]\n");
    const std::string panel = example_panel().string();
    const struct {
        const char* what;
        gaugeview::ViewRequest request;
        std::vector<std::string> gaugehost_arguments;
    } cases[] = {
        {"a file that is no module", {.path = notes}, {notes.string(), "--dump"}},
        {"a module that is not there", {.path = missing}, {missing.string()}},
        {"a panel.cfg that is not there", {.path = no_panel, .panel = true}, {"--panel", no_panel.string()}},
        {"a panel.cfg without windows", {.path = no_windows, .panel = true}, {"--panel", no_windows.string()}},
        {"a window the panel lacks",
         {.path = example_panel(), .panel = true, .window = "Window07"},
         {"--panel", panel, "--window", "Window07"}},
    };
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, module_request("wheellamps")));
    viewer.press({30, 30});
    ticks(viewer, 10);
    const std::string leg = line_value(viewer.side_panel().aircraft, "nose gear leg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const gaugetest::ProgramRun run = gaugehost(c.gaugehost_arguments);
        ASSERT_NE(run.exit_code, 0u);
        EXPECT_EQ(viewer.open(c.request).value_or("opened"), gaugehost_error(run));
        EXPECT_TRUE(viewer.showing());
        EXPECT_EQ(viewer.title(), "wheellamps.gau");
        EXPECT_EQ(line_value(viewer.side_panel().aircraft, "nose gear leg"), leg);
        EXPECT_EQ(viewer.pointer_at({30, 30}).cursor, Cursor::hand) << "the lamps still answer";
    }
    viewer.tick();
    EXPECT_GT(std::stod(line_value(viewer.side_panel().aircraft, "nose gear leg")), std::stod(leg)) << "runs on";
}

TEST(ViewerOpen, NothingShownAtFirstThenTheFileOpened) {
    Viewer viewer;
    EXPECT_FALSE(viewer.showing());
    EXPECT_EQ(viewer.title(), "gaugeview");
    viewer.tick();
    EXPECT_EQ(viewer.pointer_at({1, 1}).tooltip, "");
    ASSERT_TRUE(opens(viewer, example_panel_request()));
    EXPECT_EQ(viewer.title(), "panel.cfg, Window00 (Main Panel)");
    EXPECT_EQ(viewer.picture().width, 640);
    EXPECT_EQ(viewer.picture().height, 480);
    ASSERT_TRUE(opens(viewer, module_request("wheellamps")));
    EXPECT_EQ(viewer.title(), "wheellamps.gau");
    EXPECT_EQ(viewer.picture().width, 67);
}

}  // namespace
