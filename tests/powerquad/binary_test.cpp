// The built powerquad.gau's bitmaps and the pixel facts that the levers' travel and the
// drawing depend on (what it shares with every module as a file is tested over all of them,
// in tests/reliability).
#include <gtest/gtest.h>

#include <algorithm>

#include "module_facts.h"
#include "pixels.h"
#include "quadrant.h"

namespace {

using namespace powerquad_test;
using panelhost::PeFile;
using panelhost::Pixels;
using panelhost::Rgba;

const panelhost::PeFile& module_file() { return gaugetest::module_file("powerquad"); }

Pixels bitmap(std::uint32_t id) { return gaugetest::bitmap(module_file(), id); }

bool pure_black(const Rgba& c) { return c.r == 0 && c.g == 0 && c.b == 0; }
bool drawn(const Rgba& c) { return !pure_black(c); }
// The slots' colour: dark enough to read as a hole, but drawn.
bool near_black(const Rgba& c) { return drawn(c) && std::max({c.r, c.g, c.b}) <= 24; }

// The columns of a row that are drawn, as one run: {first, last}, or {-1, -1} when none is.
// Fails the test when the row's drawn pixels have a gap.
std::pair<std::int32_t, std::int32_t> drawn_run(const Pixels& pixels, std::int32_t y) {
    std::int32_t first = -1, last = -1;
    for (std::int32_t x = 0; x < pixels.width; ++x) {
        if (!drawn(pixels.at(x, y))) continue;
        if (first < 0) first = x;
        last = x;
    }
    for (std::int32_t x = first; first >= 0 && x <= last; ++x) {
        EXPECT_TRUE(drawn(pixels.at(x, y))) << "a hole in row " << y << ": " << gaugetest::describe_pixel(pixels, x, y);
    }
    return {first, last};
}

TEST(PowerquadFile, BitmapsAreThePlateAndTheThreeLevers) {
    EXPECT_EQ(gaugetest::resource_differences(
                  module_file(), {{0x1000, {335, 318}}, {0x2000, {110, 81}}, {0x3000, {67, 81}}, {0x4000, {47, 81}}}),
              gaugetest::no_differences);
}

// Only the plate's bulging outline is drawn: black all round it, its top and bottom rows
// included, and every row one unbroken run that is widest at mid-height.
TEST(PowerquadFile, PlateIsBlackOutsideItsBulgingOutline) {
    const Pixels plate = bitmap(0x1000);
    for (std::int32_t y : {0, plate.height - 1}) {
        EXPECT_EQ(drawn_run(plate, y).first, -1) << "row " << y << " is drawn";
    }
    std::vector<std::int32_t> widths(plate.height, 0);
    for (std::int32_t y = 1; y < plate.height - 1; ++y) {
        const auto [first, last] = drawn_run(plate, y);
        ASSERT_GE(first, 1) << "row " << y;
        EXPECT_LE(last, plate.width - 2) << "row " << y;
        widths[y] = last - first + 1;
    }
    const std::int32_t mid = plate.height / 2;
    const std::int32_t widest = *std::max_element(widths.begin(), widths.end());
    EXPECT_EQ(widths[mid - 1], widest);
    EXPECT_EQ(widths[mid], widest);
    for (std::int32_t y = 2; y <= mid; ++y) EXPECT_GE(widths[y], widths[y - 1]) << "narrower at row " << y;
    for (std::int32_t y = mid; y < plate.height - 2; ++y) EXPECT_GE(widths[y], widths[y + 1]) << "wider at row " << y + 1;
    // The sides bulge: a quarter of the way up the plate is narrower than the middle.
    EXPECT_LT(widths[plate.height / 4], widest);
    EXPECT_LT(widths[3 * plate.height / 4], widest);
}

TEST(PowerquadFile, SlotsAreNearBlackWithCurvedEnds) {
    const Pixels plate = bitmap(0x1000);
    const struct {
        const char* slot;
        gaugetest::Rect box;
    } slots[] = {
        {"power", {129, 28, 134, 292}},
        {"prop", {201, 26, 209, 237}},
        {"condition", {269, 49, 274, 243}},
    };
    for (const auto& s : slots) {
        SCOPED_TRACE(std::string(s.slot) + " slot");
        const auto& box = s.box;
        const std::int32_t width = box.right - box.left + 1;
        const std::int32_t centre = (box.left + box.right) / 2;
        const std::int32_t mid = (box.top + box.bottom) / 2;
        // The straight part fills the slot's columns; the ends reach the first and last rows
        // in the middle but not at the corners.
        EXPECT_EQ(gaugetest::first_pixel_failing(
                      plate, [&](std::int32_t x, std::int32_t y) {
                          return box.contains(x, y) && y >= box.top + width && y <= box.bottom - width;
                      },
                      near_black),
                  "");
        EXPECT_TRUE(near_black(plate.at(centre, box.top))) << gaugetest::describe_pixel(plate, centre, box.top);
        EXPECT_TRUE(near_black(plate.at(centre, box.bottom))) << gaugetest::describe_pixel(plate, centre, box.bottom);
        for (const auto& [x, y] : {std::pair{centre, box.top - 1}, {centre, box.bottom + 1}, {box.left - 1, mid},
                                   {box.right + 1, mid}, {box.left, box.top}, {box.right, box.top},
                                   {box.left, box.bottom}, {box.right, box.bottom}}) {
            EXPECT_FALSE(near_black(plate.at(x, y))) << "outside the slot: " << gaugetest::describe_pixel(plate, x, y);
        }
    }
}

// Each lever: black around it, a knob at the left, and only its plate reaching the top and
// bottom rows, in the slot's columns once the slider places it.
TEST(PowerquadFile, LeverPlatesLieInTheirSlotsColumns) {
    panelhost::Host host;
    const GAUGEHDR& header = *host.load(module_path()).gauges()[0];
    ELEMENT_HEADER** sliders = header.elements_list[0]->next_element;
    const struct {
        const char* lever;
        std::uint32_t bitmap;
        std::int32_t plate_left, plate_right;  // gauge columns
        gaugetest::Rect knob;                  // in the lever's bitmap
    } levers[] = {
        {"power", 0x2000, 130, 134, {1, 13, 53, 66}},
        {"prop", 0x3000, 203, 207, {1, 13, 50, 65}},
        {"condition", 0x4000, 267, 272, {1, 19, 42, 61}},
    };
    for (std::size_t i = 0; i < std::size(levers); ++i) {
        const auto& l = levers[i];
        SCOPED_TRACE(std::string(l.lever) + " lever");
        const Pixels lever = bitmap(l.bitmap);
        const std::int32_t left = sliders[i]->position.x;
        for (std::int32_t y : {1, 40, 79}) {
            const std::int32_t last = drawn_run(lever, y).second;
            EXPECT_EQ(left + last, l.plate_right) << "row " << y;
        }
        for (std::int32_t y : {1, 79}) {
            EXPECT_EQ(left + drawn_run(lever, y).first, l.plate_left) << "row " << y;
        }
        // The arm's centre line runs from the knob's left end to the plate.
        EXPECT_EQ(drawn_run(lever, 40).first, 1);
        for (std::int32_t y : {0, lever.height - 1}) {
            EXPECT_EQ(drawn_run(lever, y).first, -1) << "row " << y << " is drawn";
        }
        const std::int32_t knob_column = (l.knob.left + l.knob.right) / 2;
        EXPECT_TRUE(drawn(lever.at(knob_column, l.knob.top)));
        EXPECT_TRUE(drawn(lever.at(knob_column, l.knob.bottom)));
        EXPECT_FALSE(drawn(lever.at(knob_column, l.knob.top - 1)));
        EXPECT_FALSE(drawn(lever.at(knob_column, l.knob.bottom + 1)));
        EXPECT_FALSE(drawn(lever.at(0, 40)));
    }
}

}  // namespace
