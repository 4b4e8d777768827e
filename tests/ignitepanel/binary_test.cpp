// The built ignitepanel.gau's bitmaps (what it shares with every module as a file is tested
// over all of them, in tests/reliability): the plate with its two lettered buttons and the
// black band between them, and the fuel bar unlit and lit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "fuel_panel.h"
#include "module_facts.h"
#include "pixels.h"

namespace {

using gaugetest::first_pixel_failing;
using gaugetest::first_pixel_not;
using gaugetest::Rect;
using gaugetest::rgb;
using panelhost::Pixels;
using panelhost::Rgba;

constexpr Rgba black = rgb(0, 0, 0);
constexpr Rgba cream = rgb(221, 215, 195);

const panelhost::PeFile& module_file() { return gaugetest::module_file("ignitepanel"); }

Pixels bitmap(std::uint32_t id) { return gaugetest::bitmap(module_file(), id); }

// Lists id, then width and height: the plate is 62 x 66 and both bars are 44 x 6. The pixel tests
// below rely on these sizes for their coordinates.
TEST(IgnitepanelFile, CarriesThePlateAndTheTwoBars) {
    EXPECT_EQ(gaugetest::resource_differences(module_file(), {{0x1000, {62, 66}}, {0x2000, {44, 6}}, {0x2003, {44, 6}}}),
              gaugetest::no_differences);
}

// Edges are inclusive, so columns 0 to 61 span the full 62, and rows 0 to 29 and 36 to 65 leave
// the six rows 30 to 35 for the band.
const Rect start_button{0, 0, 61, 29}, fuel_button{0, 36, 61, 65};

bool corner_of(const Rect& r, int x, int y) { return (x == r.left || x == r.right) && (y == r.top || y == r.bottom); }

// Two passes are needed to prove "only": the first finds a pixel that should be black and is not,
// the second a black pixel anywhere else. An empty string means that no pixel failed.
TEST(IgnitepanelBitmaps, OnlyTheBandBetweenTheButtonsAndTheirCornersAreBlack) {
    const Pixels plate = bitmap(0x1000);
    auto meant_black = [](int x, int y) {
        return (y >= 30 && y <= 35) || corner_of(start_button, x, y) || corner_of(fuel_button, x, y);
    };
    EXPECT_EQ(first_pixel_failing(plate, meant_black, [](const Rgba& c) { return c == black; }), "");
    EXPECT_EQ(first_pixel_failing(
                  plate, [&](int x, int y) { return !meant_black(x, y); }, [](const Rgba& c) { return c != black; }),
              "");
}

// The groups of touching pixels (diagonals included) of one colour inside a box: the letters
// of a word.
int groups_of(const Pixels& pixels, Rect box, Rgba colour) {
    // Sized for the whole bitmap, not the box, so that y * width + x indexes it with the same
    // coordinates as the pixels.
    std::vector<bool> seen(pixels.rgba.size());
    int groups = 0;
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            if (seen[y * pixels.width + x] || pixels.at(x, y) != colour) continue;
            ++groups;
            std::vector<PIXPOINT> todo{{x, y}};
            // Pixels are marked when they are queued, not when they are taken out, so none is
            // queued twice and the flood fill ends.
            seen[y * pixels.width + x] = true;
            while (!todo.empty()) {
                const PIXPOINT p = todo.back();
                todo.pop_back();
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const PIXPOINT n{p.x + dx, p.y + dy};
                        // The box test comes first because it keeps the two lookups after it in
                        // range; the box must itself lie inside the bitmap. It also stops a group
                        // from growing beyond the word.
                        if (!box.contains(n.x, n.y) || seen[n.y * pixels.width + n.x] || pixels.at(n.x, n.y) != colour)
                            continue;
                        seen[n.y * pixels.width + n.x] = true;
                        todo.push_back(n);
                    }
                }
            }
        }
    }
    return groups;
}

// The letter count works only while neighbouring letters stay apart: if two letters of START
// touched, even at a corner, they would merge and give 4 groups instead of 5. A broken letter
// would give 6.
TEST(IgnitepanelBitmaps, CreamLetteringFillsExactlyTheLetterBoxes) {
    const Pixels plate = bitmap(0x1000);
    const struct {
        const char* word;
        Rect box;
        int letters;
    } words[] = {{"START", {8, 9, 55, 18}, 5}, {"FUEL", {13, 39, 49, 48}, 4}};
    for (const auto& w : words) {
        SCOPED_TRACE(w.word);
        // The ink reaches each edge of its box.
        bool top = false, bottom = false, left = false, right = false;
        // One cream pixel on an edge is enough. With all four edges reached, the box cannot be
        // larger than the lettering, and the last check of the test shows that it is not smaller
        // either.
        for (int x = w.box.left; x <= w.box.right; ++x) {
            top = top || plate.at(x, w.box.top) == cream;
            bottom = bottom || plate.at(x, w.box.bottom) == cream;
        }
        for (int y = w.box.top; y <= w.box.bottom; ++y) {
            left = left || plate.at(w.box.left, y) == cream;
            right = right || plate.at(w.box.right, y) == cream;
        }
        EXPECT_TRUE(top && bottom && left && right);
        EXPECT_EQ(groups_of(plate, w.box, cream), w.letters);
    }
    // Looks for cream outside both boxes, which would mean lettering that spills over or a stray
    // mark.
    EXPECT_EQ(first_pixel_failing(
                  plate, [&](int x, int y) { return !words[0].box.contains(x, y) && !words[1].box.contains(x, y); },
                  [](const Rgba& c) { return c != cream; }),
              "");
}

TEST(IgnitepanelBitmaps, ButtonsAreGreyBesideTheirLettering) {
    const Pixels plate = bitmap(0x1000);
    EXPECT_EQ(first_pixel_failing(
                  plate, [&](int x, int y) { return start_button.contains(x, y) || fuel_button.contains(x, y); },
                  [](const Rgba& c) {
                      // Grey means red of at least 48, with green and blue each within 8 of it:
                      // (100, 104, 97) passes. Cream needs its own clause because its blue is 26
                      // below its red, and black needs one for the button corners.
                      return c == black || c == cream || (c.r >= 48 && std::abs(c.r - c.g) <= 8 && std::abs(c.r - c.b) <= 8);
                  }),
              "");
}

// The rectangle covers the whole 44 x 6 bitmap, as its last column is 43 and its last row 5.
TEST(IgnitepanelBitmaps, UnlitBarIsAllBlackAndLitBarAllGreen) {
    EXPECT_EQ(first_pixel_not(bitmap(0x2000), {0, 0, 43, 5}, black), "");
    EXPECT_EQ(first_pixel_not(bitmap(0x2003), {0, 0, 43, 5}, rgb(0, 128, 0)), "");
}

}  // namespace
