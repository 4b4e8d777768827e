// Where the needle points: the angle of each nonlinearity point about the pivot, the angle
// for a value between the points, and the turn from one update to the next. Angles are
// degrees clockwise from straight up, in 0 up to (not including) 360.
#pragma once

#include <span>
#include <vector>

#include "host_records.h"

namespace panelhost {

// Brings any angle into 0 up to 360 degrees.
double wrapped_degrees(double degrees);

// The direction from the pivot to a point: atan2(x - px, py - y), clockwise from up.
double bearing_degrees(PIXPOINT point, PIXPOINT pivot);

struct NeedlePoint {
    double value;
    double degrees;
};

// The table's points as values and angles about the pivot, in table order; worked out once
// at install (the module leaves the angles of its table 0.0).
std::vector<NeedlePoint> needle_scale(const NONLINEARITY* table, std::uint32_t entries, PIXPOINT pivot);

// The angle at which the needle stands for `value`: a point's own angle at its value,
// between two neighbouring points linearly by value from one angle to the other the shorter
// way round (so a scale may cross north), and the end point's angle beyond either end of
// the table (a NaN takes the first point). An empty table points up.
double goal_degrees(std::span<const NeedlePoint> scale, double value);

// The angle after one update: from `from` towards `goal` the shorter way (clockwise when
// the goal lies exactly opposite), by at most `max_turn_degrees`. A largest turn of 0 or
// less puts no limit on the turn.
double turned_degrees(double from, double goal, int max_turn_degrees);

}  // namespace panelhost
