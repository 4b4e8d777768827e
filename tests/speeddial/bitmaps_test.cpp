// The pixel facts of the speeddial bitmaps: the face's dial, bezel, corners, marks and
// lettering; the overlay's arcs at the knots they mark, read against the nonlinearity
// table; the needle's shaft, tail, centre row and tip.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "built_module.h"
#include "dial.h"
#include "module_facts.h"
#include "pixels.h"

namespace {

using namespace speeddial_test;
using gaugetest::first_pixel_failing;
using panelhost::Pixels;
using panelhost::Rgba;

// Decodes a bitmap on first use and keeps it for later tests in the same process. Adding an entry
// to a `std::map` does not move the others, so references handed out earlier stay valid when
// another id is decoded.
const Pixels& bitmap(std::uint32_t id) {
    static std::map<std::uint32_t, Pixels> decoded;
    if (!decoded.contains(id)) decoded.emplace(id, gaugetest::bitmap(gaugetest::module_file("speeddial"), id));
    return decoded.at(id);
}

// Exact black, with alpha ignored. The colour tests below allow ranges instead, because they judge
// drawn areas whose shades vary.
bool black(const Rgba& c) { return c.r == 0 && c.g == 0 && c.b == 0; }
bool whitish(const Rgba& c) { return std::min({c.r, c.g, c.b}) >= 200; }
// Each channel may stray by 3, so red runs from 17 to 23. That admits the texture of the dial
// while keeping out black and the grey of the bezel.
bool navy(const Rgba& c) { return std::abs(c.r - 20) <= 3 && std::abs(c.g - 24) <= 3 && std::abs(c.b - 41) <= 3; }
bool green(const Rgba& c) { return c.g >= 120 && c.r <= 60 && c.b <= 100; }
bool yellow(const Rgba& c) { return c.r >= 200 && c.g >= 160 && c.b <= 60; }
bool red(const Rgba& c) { return c.r >= 180 && c.g <= 60 && c.b <= 60; }

double from_centre(int x, int y) { return std::hypot(x - dial_centre.x, y - dial_centre.y); }

std::string where(double knots, double radius) {
    return std::to_string(knots) + " knots, " + std::to_string(radius) + " px from the centre";
}

// ---- The face ----

TEST(SpeeddialFace, NavyDialInADarkGreyRingOnBlack) {
    // The face is judged in bands by distance from the pivot: up to 135 the dial, 140 to 149 the
    // ring, beyond 151 black. Pixels between the bands are not judged, which leaves room for
    // blended edges.
    const Pixels& face = bitmap(0x1000);
    // The corners hold the screw heads and the knob; the rest outside the ring is black.
    const gaugetest::Rect corners[] = {{0, 0, 44, 44}, {257, 0, 301, 44}, {257, 257, 301, 301}, {0, 257, 44, 301}};
    auto in_a_corner = [&](int x, int y) {
        return std::any_of(std::begin(corners), std::end(corners), [&](const auto& r) { return r.contains(x, y); });
    };
    // The first function picks the pixels to judge and the second says what they must be. An empty
    // text means that none failed; otherwise it reports the first that did.
    EXPECT_EQ(first_pixel_failing(face, [&](int x, int y) { return from_centre(x, y) > 151 && !in_a_corner(x, y); },
                                  black),
              "");
    EXPECT_EQ(first_pixel_failing(face, [](int x, int y) { return from_centre(x, y) >= 140 && from_centre(x, y) <= 149; },
                                  [](const Rgba& c) {
                                      // Grey here means not black, no channel above 160, and green
                                      // within 8 of both red and blue.
                                      return !black(c) && std::max({c.r, c.g, c.b}) <= 160 && std::abs(c.r - c.g) <= 8 &&
                                             std::abs(c.g - c.b) <= 8;
                                  }),
              "")
        << "the bezel ring is grey";
    // Within the dial only its textured navy and the white markings.
    EXPECT_EQ(first_pixel_failing(face, [](int x, int y) { return from_centre(x, y) <= 135; },
                                  [](const Rgba& c) { return navy(c) || whitish(c); }),
              "");
    // Samples part of row 151, left of the pivot. Shades that are not navy are skipped, because
    // the white mark for 300 knots lies close to this row.
    std::set<std::tuple<int, int, int>> navy_shades;
    for (int x = 20; x <= 60; ++x) {
        const Rgba& c = face.at(x, 151);
        if (navy(c)) navy_shades.insert({c.r, c.g, c.b});
    }
    EXPECT_GE(navy_shades.size(), 3u) << "the navy is textured, not flat";
}

TEST(SpeeddialFace, ThreeScrewHeadsAndAKnobStandInTheCorners) {
    const Pixels& face = bitmap(0x1000);
    const struct {
        const char* name;
        gaugetest::Rect corner;
    } corners[] = {{"top left", {0, 0, 44, 44}},
                   {"top right", {257, 0, 301, 44}},
                   {"bottom right", {257, 257, 301, 301}},
                   {"bottom left (the knob)", {0, 257, 44, 301}}};
    for (const auto& [name, corner] : corners) {
        SCOPED_TRACE(name);
        // Counts the pixels that are not black. A corner has 45 x 45 = 2025 pixels, so the 200
        // required is about a tenth of it; an empty corner would pass the colour check but not
        // this one.
        int dark = 0;
        for (int y = corner.top; y <= corner.bottom; ++y)
            for (int x = corner.left; x <= corner.right; ++x) {
                const Rgba& c = face.at(x, y);
                EXPECT_TRUE(black(c) || std::max({c.r, c.g, c.b}) <= 128) << gaugetest::describe_pixel(face, x, y);
                dark += !black(c);
            }
        EXPECT_GE(dark, 200) << "too small to be a screw head or a knob";
    }
}

TEST(SpeeddialFace, MarksStandAtEveryTablePointAndBetweenThem) {
    const Pixels& face = bitmap(0x1000);
    // A mark must be white at each whole radius from 113 to 134. For 0 knots, straight up from the
    // pivot, that is column 151 from row 38 up to row 17.
    for (std::size_t i = 0; i < std::size(scale); ++i) {
        const double degrees = point_degrees(scale[i]);
        for (double radius = 113; radius <= 134; ++radius) {
            SCOPED_TRACE(where(scale[i].knots, radius));
            EXPECT_TRUE(whitish(at(face, degrees, radius))) << pixel_text(face, degrees, radius);
        }
        // The last point has no next one to look towards, so the loop ends before reading past the
        // table.
        if (i + 1 == std::size(scale)) break;
        const double next = point_degrees(scale[i + 1]);
        bool mark_between = false;
        // The 3 degrees left out at both ends keep the marks of the table points themselves from
        // being counted. At radius 130 a quarter degree is about 0.6 pixel, so the sweep does not
        // step over a mark.
        for (double d = degrees + 3; d <= next - 3 && !mark_between; d += 0.25) mark_between = whitish(at(face, d, 130));
        EXPECT_TRUE(mark_between) << "no mark between " << scale[i].knots << " and " << scale[i + 1].knots << " knots";
    }
}

// Whether any white pixel lies in the band of the numerals within `spread` degrees of the
// direction.
bool numeral_near(const Pixels& face, double degrees, double spread) {
    // Half a degree at radius 105 is just under a pixel, so the sweep leaves no wide gaps. The
    // band ends at 105, short of the marks tested from 113. Directions below 0 are fine, since the
    // sine and cosine wrap round.
    for (double d = degrees - spread; d <= degrees + spread; d += 0.5)
        for (double radius = 72; radius <= 105; ++radius)
            if (whitish(at(face, d, radius))) return true;
    return false;
}

TEST(SpeeddialFace, NumeralsStandAtTheirValuesAndNothingAtZero) {
    const Pixels& face = bitmap(0x1000);
    for (double knots : {40.0, 80.0, 120.0, 200.0, 260.0, 300.0, 330.0}) {
        SCOPED_TRACE(std::to_string(knots) + " knots");
        EXPECT_TRUE(numeral_near(face, dial_degrees(knots), 4));
    }
    // These are the remaining five points of the table. They are searched 5 degrees to each side
    // instead of 4, so a numeral slightly off its place is caught as well.
    for (double knots : {0.0, 60.0, 100.0, 160.0, 230.0}) {
        SCOPED_TRACE(std::to_string(knots) + " knots");
        EXPECT_FALSE(numeral_near(face, dial_degrees(knots), 5));
    }
}

TEST(SpeeddialFace, LetteringAboveAndBelowTheCentre) {
    const Pixels& face = bitmap(0x1000);
    // Looks for at least one white pixel in the given rows, 51 columns to each side of the pivot.
    // It shows that something is lettered there, not what it says.
    auto lettered = [&](int top, int bottom) {
        for (int y = top; y <= bottom; ++y)
            for (int x = 100; x <= 202; ++x)
                if (whitish(face.at(x, y))) return true;
        return false;
    };
    EXPECT_TRUE(lettered(90, 135)) << "AIR SPEED above the centre";
    EXPECT_TRUE(lettered(158, 187)) << "KNOTS below it, above the readout";
    EXPECT_FALSE(lettered(188, 227)) << "nothing under the readout's box";
}

// ---- The overlay ----

TEST(SpeeddialOverlay, ArcsAndRedLineLieAtTheirKnotsOnBlack) {
    const Pixels& overlay = bitmap(0x3000);
    EXPECT_EQ(first_pixel_failing(overlay, [](int x, int y) { return from_centre(x, y) < 112 || from_centre(x, y) > 139; },
                                  black),
              "");
    struct Row {
        double knots;
        double radius;
        bool (*colour)(const Rgba&);
        const char* what;
    };
    // Probes on both sides of an arc's end bound where it lies: white at 72 knots and black at 60
    // put the start of the white arc between them. Knots become a direction through the table, so
    // 290, three quarters of the way from 260 to 300, lies at about 262.5 degrees. The red line is
    // probed at three radii to show that it crosses the band.
    const Row rows[] = {
        {72, 127, whitish, "white"},  {120, 127, whitish, "white"}, {168, 127, whitish, "white"},
        {60, 127, black, "black"},    {180, 127, black, "black"},
        {83, 120, green, "green"},    {200, 120, green, "green"},   {279, 120, green, "green"},
        {75, 120, black, "black"},    {290, 120, yellow, "yellow"},
        {285, 115, yellow, "yellow"}, {308, 115, yellow, "yellow"}, {308, 122, yellow, "yellow"},
        {311, 114, red, "red"},       {311, 126, red, "red"},       {311, 137, red, "red"},
        {320, 120, black, "black"},   {0, 125, black, "black"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(where(row.knots, row.radius));
        EXPECT_TRUE(row.colour(at(overlay, dial_degrees(row.knots), row.radius)))
            << pixel_text(overlay, dial_degrees(row.knots), row.radius) << ", expected " << row.what;
    }
}

// ---- The needle ----

constexpr Rgba needle_white{255, 255, 255, 255};
constexpr Rgba tail_grey{65, 65, 65, 255};

TEST(SpeeddialNeedle, GreyTailThenWhiteShaftAlongRowFive) {
    const Pixels& needle = bitmap(0x2000);
    // The two runs meet without a gap: column 40 is the last grey one and 41 the first white one.
    EXPECT_EQ(gaugetest::first_pixel_not(needle, {0, 5, 40, 5}, tail_grey), "");
    EXPECT_EQ(gaugetest::first_pixel_not(needle, {41, 5, 165, 5}, needle_white), "");
    EXPECT_EQ(needle.at(33, 5), tail_grey) << "the reference point lies on the tail";
    // Over all rows, not just row 5, the tail has no colour but its grey and the black around it.
    // A blended edge pixel would fail, as it would on the shaft below.
    EXPECT_EQ(first_pixel_failing(needle, [](int x, int) { return x <= 40; },
                                  [](const Rgba& c) { return black(c) || c == tail_grey; }),
              "");
    EXPECT_EQ(first_pixel_failing(needle, [](int x, int) { return x >= 41; },
                                  [](const Rgba& c) { return black(c) || c == needle_white; }),
              "");
}

// Counts the pixels in a column that are not black. It measures width only as long as the column
// has no holes.
int drawn_rows(const Pixels& needle, int x) {
    int rows = 0;
    for (int y = 0; y < needle.height; ++y) rows += !black(needle.at(x, y));
    return rows;
}

TEST(SpeeddialNeedle, ShaftTapersToItsTipAndTheTailHasTwoLobes) {
    const Pixels& needle = bitmap(0x2000);
    // The test above finds row 5 white at column 165, so a count of 1 means that this is the
    // pixel.
    EXPECT_EQ(drawn_rows(needle, 165), 1) << "the tip is the one pixel of row 5";
    EXPECT_GT(drawn_rows(needle, 100), drawn_rows(needle, 150));
    EXPECT_GT(drawn_rows(needle, 150), drawn_rows(needle, 165));
    // Column 20 is the waist between the two lobes: both the end at column 6 and the part about
    // the reference point at column 33 must be wider than it.
    EXPECT_GT(drawn_rows(needle, 6), drawn_rows(needle, 20)) << "the end lobe";
    EXPECT_GT(drawn_rows(needle, 33), drawn_rows(needle, 20)) << "the lobe about the pivot";
    // The shaft keeps clear of the top row along its whole length; the tail's columns are left out
    // of this check.
    EXPECT_EQ(first_pixel_failing(needle, [](int x, int y) { return y == 0 && x >= 41; }, black), "");
}

}  // namespace
