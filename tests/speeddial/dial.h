// The airspeed dial as its description gives it: the pivot, the twelve points of the
// nonlinearity table, and where on the dial a value of the scale lies.
#pragma once

#include <cmath>
#include <iterator>
#include <numbers>
#include <string>

#include "load/dib.h"
#include "host_records.h"
#include "pixels.h"

namespace speeddial_test {

inline constexpr PIXPOINT dial_centre{151, 151};

struct ScalePoint {
    PIXPOINT point;
    double knots;
};

inline constexpr ScalePoint scale[] = {
    {{151, 18}, 0.0},    {{211, 59}, 40.0},   {{247, 80}, 60.0},   {{267, 121}, 80.0},
    {{271, 174}, 100.0}, {{250, 224}, 120.0}, {{198, 264}, 160.0}, {{132, 274}, 200.0},
    {{79, 257}, 230.0},  {{44, 220}, 260.0},  {{26, 149}, 300.0},  {{75, 56}, 330.0},
};

// The direction from the pivot to a table point, clockwise from straight up, in 0 to 360.
inline double point_degrees(const ScalePoint& p) {
    const double degrees =
        std::atan2(p.point.x - dial_centre.x, dial_centre.y - p.point.y) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

// The direction of a value on the dial: a point's own at its value, proportionally between
// two points; the scale's angles only grow, so no value crosses north.
inline double dial_degrees(double knots) {
    for (std::size_t i = 1; i < std::size(scale); ++i) {
        if (knots > scale[i].knots) continue;
        const double t = (knots - scale[i - 1].knots) / (scale[i].knots - scale[i - 1].knots);
        return point_degrees(scale[i - 1]) + t * (point_degrees(scale[i]) - point_degrees(scale[i - 1]));
    }
    return point_degrees(scale[std::size(scale) - 1]);
}

// The pixel `radius` from the pivot in the direction `degrees`: the one whose centre is
// nearest to that point.
inline PIXPOINT dial_pixel(double degrees, double radius) {
    const double radians = degrees * std::numbers::pi / 180;
    return {static_cast<std::int32_t>(std::lround(dial_centre.x + radius * std::sin(radians))),
            static_cast<std::int32_t>(std::lround(dial_centre.y - radius * std::cos(radians)))};
}

inline const panelhost::Rgba& at(const panelhost::Pixels& pixels, double degrees, double radius) {
    const PIXPOINT p = dial_pixel(degrees, radius);
    return pixels.at(p.x, p.y);
}

inline std::string pixel_text(const panelhost::Pixels& pixels, double degrees, double radius) {
    const PIXPOINT p = dial_pixel(degrees, radius);
    return gaugetest::describe_pixel(pixels, p.x, p.y);
}

}  // namespace speeddial_test
