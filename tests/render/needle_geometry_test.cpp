// Where the host points a needle: the angle of a nonlinearity point about the pivot, the
// angle between points, the largest turn per update and the wrap at north, on tables built
// here.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "draw/needle_geometry.h"

namespace {

using panelhost::bearing_degrees;
using panelhost::goal_degrees;
using panelhost::needle_scale;
using panelhost::turned_degrees;

constexpr PIXPOINT pivot{100, 100};

TEST(NeedleGeometry, APointsAngleIsItsBearingClockwiseFromUp) {
    const struct {
        PIXPOINT point;
        double degrees;
    } cases[] = {
        {{100, 0}, 0.0},      {{200, 100}, 90.0},    {{100, 200}, 180.0},   {{0, 100}, 270.0},
        {{150, 50}, 45.0},    {{50, 50}, 315.0},     {{50, 150}, 225.0},    {{150, 150}, 135.0},
        // Just west of north is near 360, never negative.
        {{99, 0}, 360.0 - std::atan2(1.0, 100.0) * 180.0 / 3.141592653589793},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "point (" << c.point.x << ", " << c.point.y << ")");
        EXPECT_NEAR(bearing_degrees(c.point, pivot), c.degrees, 1e-9);
    }
}

TEST(NeedleGeometry, TheTablesAnglesComeFromItsPointsNotItsAngleFields) {
    const NONLINEARITY table[] = {
        {.point = {100, 0}, .value = 0.0, .degrees = 123.0},
        {.point = {200, 100}, .value = 50.0, .degrees = 123.0},
    };
    const auto scale = needle_scale(table, 2, pivot);
    ASSERT_EQ(scale.size(), 2u);
    EXPECT_EQ(scale[0].value, 0.0);
    EXPECT_NEAR(scale[0].degrees, 0.0, 1e-9);
    EXPECT_EQ(scale[1].value, 50.0);
    EXPECT_NEAR(scale[1].degrees, 90.0, 1e-9);
}

TEST(NeedleGeometry, AValueBetweenPointsLiesBetweenTheirAngles) {
    // Up (0 degrees) at 0, right (90) at 10, down (180) at 30, left (270) at 40.
    const NONLINEARITY table[] = {
        {.point = {100, 0}, .value = 0.0},
        {.point = {200, 100}, .value = 10.0},
        {.point = {100, 200}, .value = 30.0},
        {.point = {0, 100}, .value = 40.0},
    };
    const auto scale = needle_scale(table, 4, pivot);
    const struct {
        double value;
        double degrees;
    } cases[] = {
        {0.0, 0.0},   {10.0, 90.0},  {30.0, 180.0}, {40.0, 270.0},  // at the points
        {5.0, 45.0},  {20.0, 135.0}, {25.0, 157.5}, {39.0, 261.0},  // between them
        {-5.0, 0.0},  {45.0, 270.0}, {1e300, 270.0},                // beyond the ends
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_NEAR(goal_degrees(scale, c.value), c.degrees, 1e-9);
    }
}

TEST(NeedleGeometry, AScaleThatCrossesNorthTurnsThroughIt) {
    // 330 degrees at 0, 30 degrees at 60: the scale runs clockwise through north.
    const NONLINEARITY table[] = {
        {.point = {50, 13}, .value = 0.0},
        {.point = {150, 13}, .value = 60.0},
    };
    const auto scale = needle_scale(table, 2, pivot);
    const double low = scale[0].degrees;    // about 330
    const double high = scale[1].degrees;   // about 30
    const double sweep = high + 360.0 - low;  // about 60, through north
    EXPECT_NEAR(goal_degrees(scale, 15.0), low + sweep / 4.0, 1e-9);                  // about 345
    EXPECT_NEAR(goal_degrees(scale, 45.0), std::fmod(low + sweep * 3 / 4, 360.0), 1e-9);  // about 15
    for (double value = 0.0; value <= 60.0; value += 5.0) {
        SCOPED_TRACE(testing::Message() << "value " << value);
        const double degrees = goal_degrees(scale, value);
        EXPECT_TRUE(degrees >= low || degrees <= high) << degrees << " lies on the far side of the dial";
        EXPECT_GE(degrees, 0.0);
        EXPECT_LT(degrees, 360.0);
    }
}

TEST(NeedleGeometry, EachUpdateTurnsAtMostTheLargestTurnTheShorterWay) {
    const struct {
        double from, goal;
        int max_turn;
        double expected;
    } cases[] = {
        {0.0, 90.0, 6, 6.0},      // limited, clockwise
        {90.0, 0.0, 6, 84.0},     // limited, anticlockwise
        {10.0, 13.5, 6, 13.5},    // within the limit: the goal itself
        {10.0, 350.0, 6, 4.0},    // anticlockwise across north is shorter
        {350.0, 10.0, 6, 356.0},  // clockwise towards north
        {357.0, 2.0, 6, 2.0},     // within the limit across north
        {2.0, 357.0, 6, 357.0},
        {0.0, 180.0, 6, 6.0},     // opposite: clockwise
        {0.0, 270.0, 6, 354.0},   // 90 anticlockwise beats 270 clockwise
        {30.0, 300.0, 0, 300.0},  // no limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " to " << c.goal << " by at most " << c.max_turn);
        EXPECT_NEAR(turned_degrees(c.from, c.goal, c.max_turn), c.expected, 1e-9);
    }
}

TEST(NeedleGeometry, RepeatedUpdatesReachTheGoalAndStayThere) {
    double degrees = 350.0;
    std::vector<double> steps;
    for (int i = 0; i < 6; ++i) {
        degrees = turned_degrees(degrees, 15.0, 6);
        steps.push_back(degrees);
    }
    const std::vector<double> expected = {356.0, 2.0, 8.0, 14.0, 15.0, 15.0};
    ASSERT_EQ(steps.size(), expected.size());
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], expected[i], 1e-9) << "update " << i + 1;
}

}  // namespace
