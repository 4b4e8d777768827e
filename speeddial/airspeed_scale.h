// The airspeed scale, read both by the gauge (the needle's nonlinearity table) and by the art
// program (the face's marks and the overlay's arcs): points on the face in gauge pixels and
// the knots at which the needle points at each.
#pragma once

#include <iterator>

namespace airspeed {

struct FacePoint {
    int x;
    int y;
};

// The needle's pivot and the centre of every circle on the face and the overlay.
inline constexpr FacePoint dial_centre = {151, 151};

struct ScalePoint {
    FacePoint at;
    double knots;
};

// In ascending order of knots; the directions from the centre grow clockwise from straight up.
inline constexpr ScalePoint scale[] = {
    {{151, 18}, 0.0},    {{211, 59}, 40.0},   {{247, 80}, 60.0},   {{267, 121}, 80.0},
    {{271, 174}, 100.0}, {{250, 224}, 120.0}, {{198, 264}, 160.0}, {{132, 274}, 200.0},
    {{79, 257}, 230.0},  {{44, 220}, 260.0},  {{26, 149}, 300.0},  {{75, 56}, 330.0},
};

inline constexpr double full_scale_knots = scale[std::size(scale) - 1].knots;

}  // namespace airspeed
