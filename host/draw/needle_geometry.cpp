/*
 * Turns a table of points into angles about a pivot, reads the angle for a value off them, and
 * limits how far one update may turn. Each angle returned is either wrapped here or taken from the
 * scale unchanged.
 */
#include "draw/needle_geometry.h"

#include <cmath>
#include <numbers>

namespace panelhost {

double wrapped_degrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its first argument: -30 stays -30 and becomes 330 here.
    if (wrapped < 0.0) wrapped += 360.0;
    // A tiny negative angle wraps to 360 - epsilon, which rounds to 360 itself.
    return wrapped >= 360.0 ? 0.0 : wrapped;
}

double bearing_degrees(PIXPOINT point, PIXPOINT pivot) {
    // Picture y grows downwards, hence pivot less point; a point level with the pivot on its right
    // gives 90.
    const double radians = std::atan2(double(point.x) - pivot.x, double(pivot.y) - point.y);
    return wrapped_degrees(radians * 180.0 / std::numbers::pi);
}

std::vector<NeedlePoint> needle_scale(const NONLINEARITY* table, std::uint32_t entries, PIXPOINT pivot) {
    std::vector<NeedlePoint> scale;
    scale.reserve(entries);
    for (std::uint32_t i = 0; i < entries; ++i) {
        scale.push_back({table[i].value, bearing_degrees(table[i].point, pivot)});
    }
    return scale;
}

namespace {
// The signed turn from one angle to another the shorter way, in (-180, 180].
double shorter_turn(double from, double to) {
    // From 350 to 10 the difference wraps to 20; from 10 to 350 it wraps to 340 and becomes -20.
    const double turn = wrapped_degrees(to - from);
    return turn > 180.0 ? turn - 360.0 : turn;
}
}  // namespace

double goal_degrees(std::span<const NeedlePoint> scale, double value) {
    if (scale.empty()) return 0.0;
    if (!(value > scale.front().value)) return scale.front().degrees;
    for (std::size_t i = 1; i < scale.size(); ++i) {
        const NeedlePoint& low = scale[i - 1];
        const NeedlePoint& high = scale[i];
        if (value <= high.value) {
            // The earlier tests leave value above low.value, so the divisor is positive even where
            // neighbouring points share a value.
            const double fraction = (value - low.value) / (high.value - low.value);
            return wrapped_degrees(low.degrees + fraction * shorter_turn(low.degrees, high.degrees));
        }
    }
    return scale.back().degrees;
}

double turned_degrees(double from, double goal, int max_turn_degrees) {
    const double turn = shorter_turn(from, goal);
    if (max_turn_degrees <= 0 || std::fabs(turn) <= max_turn_degrees) return wrapped_degrees(goal);
    // From 350 towards 20 with a limit of 10, the turn of 30 is cut to 10 and the result wraps to
    // 0.
    return wrapped_degrees(from + std::copysign(double(max_turn_degrees), turn));
}

}  // namespace panelhost
