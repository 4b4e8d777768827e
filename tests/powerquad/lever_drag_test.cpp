// Dragging a lever: the pointer's height in the column becomes the lever's value, sent with
// the lever's own key event.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <span>
#include <vector>

#include "quadrant.h"

namespace {

using namespace powerquad_test;

struct DragCase {
    const Lever& lever;
    std::int32_t height_px;
    std::int32_t y_px;
    std::int32_t expected;
};

// Each case's value, at the height the plate's image record gives.
void expect_values(Quadrant& quadrant, std::span<const DragCase> cases) {
    for (const DragCase& c : cases) {
        SCOPED_TRACE(std::string(c.lever.name) + " lever, height " + std::to_string(c.height_px) + ", y " +
                     std::to_string(c.y_px));
        ASSERT_EQ(quadrant.plate_image().dim.y, c.height_px);
        EXPECT_EQ(quadrant.value_at(c.lever, c.y_px), c.expected);
    }
}

TEST(LeverDrag, ValueFollowsThePointersHeightAboveTheBottomEdge) {
    const DragCase cases[] = {
        // The power lever spans its range over the lower nine tenths, down to -4096.
        {power, 318, 0, 16384},
        {power, 318, 31, 16384},
        {power, 318, 32, 16372},
        {power, 318, 159, 9102},
        {power, 318, 317, 57},
        {power, 318, 318, 0},
        {power, 318, 319, -57},
        {power, 318, 389, -4064},
        {power, 318, 390, -4096},
        {power, 318, 400, -4096},
        // Prop and condition span the whole column, with no lower bound.
        {prop, 318, -1, 16384},
        {prop, 318, 0, 16384},
        {prop, 318, 1, 16332},
        {prop, 318, 159, 8192},
        {prop, 318, 317, 51},
        {prop, 318, 318, 0},
        {prop, 318, 319, -51},
        {prop, 318, 400, -4224},
        {condition, 318, -1, 16384},
        {condition, 318, 0, 16384},
        {condition, 318, 1, 16332},
        {condition, 318, 159, 8192},
        {condition, 318, 317, 51},
        {condition, 318, 318, 0},
        {condition, 318, 319, -51},
        {condition, 318, 400, -4224},
        // Drawn at half size, the same fractions of the column give the same values.
        {power, 159, 15, 16384},
        {power, 159, 16, 16372},
        {power, 159, 79, 9159},
        {prop, 159, 79, 8243},
        {power, 159, 159, 0},
        {prop, 159, 159, 0},
        {condition, 159, 159, 0},
    };
    for (double scale : {1.0, 0.5}) {
        SCOPED_TRACE("drawn at scale " + std::to_string(scale));
        Quadrant quadrant(scale);
        std::vector<DragCase> at_this_height;
        std::ranges::copy_if(cases, std::back_inserter(at_this_height),
                             [&](const DragCase& c) { return c.height_px == quadrant.plate_image().dim.y; });
        ASSERT_FALSE(at_this_height.empty());
        expect_values(quadrant, at_this_height);
    }
}

TEST(LeverDrag, ReadsThePlatesHeightAfreshOnEveryCall) {
    Quadrant quadrant;
    EXPECT_EQ(quadrant.value_at(power, 79), 13681);
    EXPECT_EQ(quadrant.value_at(prop, 79), 12313);
    quadrant.plate_image().dim.y = 159;
    EXPECT_EQ(quadrant.value_at(power, 79), 9159);
    EXPECT_EQ(quadrant.value_at(prop, 79), 8243);
}

// However far the pointer lies from the gauge, the product does not wrap around and the
// value stays within the lever's range: 131073 rows below the bottom edge is the first row
// where 32-bit arithmetic would have wrapped to a large positive value.
TEST(LeverDrag, FarOutPointersGiveClampedValues) {
    Quadrant quadrant;
    const std::int32_t last_exact_row = plate_height_px + 131072;
    const DragCase cases[] = {
        {power, 318, last_exact_row, -4096},
        {prop, 318, last_exact_row, -6753093},
        {power, 318, last_exact_row + 1, -4096},
        {prop, 318, last_exact_row + 1, -6753144},
        {condition, 318, last_exact_row + 1, -6753144},
        // Beyond the 32-bit range the prop and condition values saturate.
        {power, 318, INT_MAX, -4096},
        {prop, 318, INT_MAX, INT_MIN},
        {condition, 318, INT_MAX, INT_MIN},
        {power, 318, INT_MIN, 16384},
        {prop, 318, INT_MIN, 16384},
        {condition, 318, INT_MIN, 16384},
    };
    expect_values(quadrant, cases);
}

// A height of 0 makes the quotient infinite, or not a number at the top row; the values
// that result are still clamped ones.
TEST(LeverDrag, HeightZeroGivesClampedValues) {
    Quadrant quadrant;
    quadrant.plate_image().dim.y = 0;
    const DragCase cases[] = {
        {power, 0, 0, 0},
        {prop, 0, 0, 0},
        {condition, 0, 0, 0},
        {power, 0, 5, -4096},
        {prop, 0, 5, INT_MIN},
        {condition, 0, 5, INT_MIN},
        {power, 0, -5, 16384},
        {prop, 0, -5, 16384},
        {condition, 0, -5, 16384},
    };
    expect_values(quadrant, cases);
}

// Only y counts: each call sends exactly one key event, to the lever's own event number,
// and returns 0, whatever the x coordinate and the mouse flags; the point is left as it was.
TEST(LeverDrag, EachCallSendsOneEventWhateverTheFlagsAndX) {
    Quadrant quadrant;
    const std::uint32_t flag_words[] = {0, mouse_flag::left_drag, mouse_flag::left_single, 0xffffffff};
    const std::int32_t xs[] = {INT_MIN, -1, 0, 1, 49, 99, 100, INT_MAX};
    for (const Lever& lever : levers) {
        const std::int32_t expected = lever.event == power.event ? 9102 : 8192;
        for (std::uint32_t flags : flag_words) {
            for (std::int32_t x : xs) {
                SCOPED_TRACE(std::string(lever.name) + " lever, x " + std::to_string(x) + ", flags " +
                             panelhost::hex(flags));
                quadrant.journal().clear();
                PIXPOINT point{x, 159};
                const MouseFunction function = quadrant.child(lever).mouse_function;
                const std::int32_t result = panelhost::call_module(quadrant.journal(), "mouse function",
                                                                   [&] { return function(&point, flags); });
                EXPECT_EQ(result, 0);
                EXPECT_EQ(point.x, x);
                EXPECT_EQ(point.y, 159);
                const panelhost::ServiceCall sent{panelhost::Service::trigger_key_event,
                                                  {lever.event, static_cast<std::uint32_t>(expected)}};
                EXPECT_EQ(quadrant.journal().calls(), std::vector{sent});
                const panelhost::KeyEvent event{lever.event, static_cast<std::uint32_t>(expected),
                                                panelhost::KeySource::module};
                EXPECT_EQ(quadrant.journal().key_events(), std::vector{event});
            }
        }
    }
}

}  // namespace
