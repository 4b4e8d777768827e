// The boxes of a picture's changes: every changed pixel within one, each box within its band
// of rows and holding a change on its edges, none where nothing changed or the picture was
// not composed anew, and the whole picture first, after forget() and where the size changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "picture_changes.h"

namespace viewer_window {
namespace {

using gaugeview::PictureChanges;

constexpr int width = 100;
// Five rows past the third band put the bottom row in a band cut short by the picture's edge,
// where a box must end at the height and not at a full band's end.
constexpr int height = 3 * PictureChanges::band_rows + 5;  // a short last band

// Each pixel has the same opaque colour, so two blanks of one size are equal and a differing pixel
// is one the test wrote itself.
panelhost::Pixels blank(int w = width, int h = height) {
    panelhost::Pixels pixels{.width = w, .height = h};
    pixels.rgba.assign(static_cast<std::size_t>(w) * h, {10, 20, 30, 255});
    return pixels;
}

// Each picture given as composed anew.
struct Composed {
    // The number rises before the call, so the first picture is composition 1 and `composition`
    // stays the number last shown. Tests that call changes.update directly pass it unchanged for
    // "the same composition", or raise it themselves to keep the two in step.
    std::vector<RECT> operator()(const panelhost::Pixels& picture) { return changes.update(picture, ++composition); }
    PictureChanges changes;
    std::uint64_t composition = 0;
};

// Right and bottom lie outside the box, as RECT has them: the pixel 5,31 alone is the box {5, 31,
// 6, 32}.
bool within(const RECT& box, int x, int y) { return x >= box.left && x < box.right && y >= box.top && y < box.bottom; }

TEST(ViewerWindowPictureChanges, TheWholePictureFirstAfterForgetAndOnANewSize) {
    Composed update;
    const auto whole = [](const std::vector<RECT>& boxes, int w, int h) {
        return boxes.size() == 1 && boxes[0].left == 0 && boxes[0].top == 0 && boxes[0].right == w &&
               boxes[0].bottom == h;
    };
    EXPECT_TRUE(whole(update(blank()), width, height));
    EXPECT_TRUE(update(blank()).empty()) << "nothing changed";
    // The next blank equals the one shown, so only forgetting can bring the whole picture back.
    update.changes.forget();
    EXPECT_TRUE(whole(update(blank()), width, height));
    // Each step differs from the picture before it in one dimension, first the height and then the
    // width, so a check of either alone would fail here.
    EXPECT_TRUE(whole(update(blank(width, height + 1)), width, height + 1));
    EXPECT_TRUE(whole(update(blank(width + 1, height + 1)), width + 1, height + 1));
    EXPECT_TRUE(whole(update.changes.update(blank(), update.composition), width, height))
        << "a new size, though of the same composition";
}

// The picture of the composition shown is not compared again: nothing changed.
TEST(ViewerWindowPictureChanges, TheCompositionShownIsNotComparedAgain) {
    Composed update;
    panelhost::Pixels picture = blank();
    update(picture);
    // The first call after this must also leave the shown picture as it was: had it taken this
    // pixel in, the call after it would find no difference and the change would be lost.
    picture.rgba.front() = {1, 2, 3, 255};
    EXPECT_TRUE(update.changes.update(picture, update.composition).empty());
    EXPECT_EQ(update(picture).size(), 1u) << "composed anew, the change is found";
}

TEST(ViewerWindowPictureChanges, BoxesHoldEveryChangedPixelAndNoUnchangedBand) {
    // The literal rows of these cases count on a band boundary between rows 31 and 32; with
    // another band height the third case would no longer straddle two bands.
    const struct {
        const char* what;
        std::vector<POINT> changed;
    } cases[] = {
        {"one pixel at the top-left corner", {{0, 0}}},
        {"one at the bottom-right corner, in the short last band", {{width - 1, height - 1}}},
        {"the last row of a band and the first of the next", {{5, 31}, {90, 32}}},
        {"a needle's sweep across three bands", {{40, 10}, {45, 40}, {50, 70}, {55, 90}}},
        {"both ends of a row", {{0, 50}, {width - 1, 50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Composed update;
        panelhost::Pixels picture = blank();
        update(picture);
        for (const POINT& p : c.changed) picture.rgba[p.y * width + p.x] = {200, 0, 0, 128};
        const std::vector<RECT> boxes = update(picture);
        for (const POINT& p : c.changed) {
            EXPECT_TRUE(std::ranges::any_of(boxes, [&](const RECT& box) { return within(box, p.x, p.y); }))
                << "changed at " << p.x << "," << p.y;
        }
        for (const RECT& box : boxes) {
            // Bottom is exclusive, so the box's last row is bottom - 1. With bands of 32 rows, a
            // box over rows 31 and 32 gives 0 and 1 and fails.
            EXPECT_EQ(box.top / PictureChanges::band_rows, (box.bottom - 1) / PictureChanges::band_rows)
                << "one band a box";
            // Each edge must touch a changed pixel inside the box, which rules out a box of a
            // whole band or one around nothing. For both ends of row 50, a single box {0, 50, 100,
            // 51} passes: x 0 holds its left edge and x 99 its right.
            const auto changed_on = [&](auto on_edge) { return std::ranges::any_of(c.changed, on_edge); };
            EXPECT_TRUE(changed_on([&](const POINT& p) { return within(box, p.x, p.y) && p.x == box.left; }));
            EXPECT_TRUE(changed_on([&](const POINT& p) { return within(box, p.x, p.y) && p.x == box.right - 1; }));
            EXPECT_TRUE(changed_on([&](const POINT& p) { return within(box, p.x, p.y) && p.y == box.top; }));
            EXPECT_TRUE(changed_on([&](const POINT& p) { return within(box, p.x, p.y) && p.y == box.bottom - 1; }));
        }
        EXPECT_TRUE(update(picture).empty()) << "the changed picture is the one shown now";
        // Only the first changed pixel goes back to blank. Where it was the only one, the picture
        // equals the very first again, yet must be reported, since the comparison is with the
        // picture last shown.
        picture.rgba[c.changed.front().y * width + c.changed.front().x] = blank().rgba.front();
        EXPECT_FALSE(update(picture).empty()) << "changed back";
    }
}

// Told where the picture may differ from the composition shown, only those boxes are
// compared, by the same bands; told of another composition, the whole picture is.
TEST(ViewerWindowPictureChanges, OnlyWhereTheCompositionPaintedSinceTheOneShownIsCompared) {
    const panelhost::PixelBox painted[] = {{10, 20, 60, 40}, {70, 0, 90, 10}};
    // The points 59,39 and 89,9 are the last pixels within their painted boxes, whose right and
    // bottom are exclusive; 30,33 lies in the first box's lower band.
    const POINT inside[] = {{10, 20}, {59, 39}, {30, 33}, {89, 9}};
    // This pixel changes although no painted box covers it, so whether it is found tells which
    // comparison ran.
    const POINT outside{5, 5};
    for (const bool since_shown : {true, false}) {
        SCOPED_TRACE(since_shown ? "painted since the one shown" : "painted since another");
        Composed update;
        panelhost::Pixels picture = blank();
        update(picture);
        for (const POINT& p : inside) picture.rgba[p.y * width + p.x] = {200, 0, 0, 255};
        picture.rgba[outside.y * width + outside.x] = {0, 200, 0, 255};
        // Composition 1 is shown here, so `since` is 1 or 8; 8 was never shown, and the painted
        // boxes then say nothing about the picture held.
        const std::uint64_t since = since_shown ? update.composition : update.composition + 7;
        const std::vector<RECT> boxes = update.changes.update(picture, ++update.composition, {since, painted});
        for (const POINT& p : inside) {
            EXPECT_TRUE(std::ranges::any_of(boxes, [&](const RECT& box) { return within(box, p.x, p.y); }))
                << "changed at " << p.x << "," << p.y;
        }
        const bool outside_found =
            std::ranges::any_of(boxes, [&](const RECT& box) { return within(box, outside.x, outside.y); });
        EXPECT_EQ(outside_found, !since_shown);
        for (const RECT& box : boxes) {
            EXPECT_EQ(box.top / PictureChanges::band_rows, (box.bottom - 1) / PictureChanges::band_rows)
                << "one band a box";
        }
        // Copied before the call, because arguments are evaluated in no fixed order and reading
        // the count beside its increment could give either number.
        const std::uint64_t shown = update.composition;
        EXPECT_TRUE(update.changes.update(picture, ++update.composition, {shown, painted}).empty())
            << "what was compared is the one shown now";
    }
}

}  // namespace
}  // namespace viewer_window
