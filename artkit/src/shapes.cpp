/*
 * Decides for each shape which pixel centres it covers and which box holds them. The boxes may be
 * larger than the shape, since covers() has the final say, but must not be smaller, or fill()
 * would skip covered pixels. Strokes and polygon edges share the projection and distance helpers,
 * with a tiny slack for rounding. Angles run clockwise from straight up in both conversions, and
 * the ring sector builds on that.
 */
#include "artkit/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace artkit {
namespace {

constexpr double radians_per_degree = std::numbers::pi / 180;
// Slack for points that lie on a slanted boundary up to rounding in the arithmetic.
constexpr double on_boundary_px = 1e-9;

// Rounds outwards so that no covered pixel is cut off: a disc of radius 3 about 9.5 spans 6.5 to
// 12.5 and gets columns 6 to 13.
Rect bounds_around(double left, double top, double right, double bottom) {
    return {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
            static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom))};
}

double distance_squared(Point a, Point b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// How far along the segment a to b the foot of p lies: 0 at a, 1 at b.
double projection(Point a, Point b, Point p) {
    const double length_squared = distance_squared(a, b);
    // A segment of no length has no direction, so its start serves as the foot and no division by
    // zero occurs.
    if (length_squared == 0) return 0;
    return ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / length_squared;
}

double distance_to_segment(Point a, Point b, Point p) {
    // Clamping makes points beyond an end measure to that end point, which is what gives strokes
    // their round ends.
    const double t = std::clamp(projection(a, b, p), 0.0, 1.0);
    return std::sqrt(distance_squared({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}, p));
}

Point pixel(int x, int y) { return {static_cast<double>(x), static_cast<double>(y)}; }

}  // namespace

Point point_at(Point centre, double radius, double degrees) {
    const double radians = degrees * radians_per_degree;
    // Cosine is subtracted because y grows downwards: 0 degrees goes up, and 90 goes right.
    return {centre.x + radius * std::sin(radians), centre.y - radius * std::cos(radians)};
}

double direction_degrees(Point centre, Point p) {
    if (p.x == centre.x && p.y == centre.y) return 0;
    // Passing the rightward offset first and the upward one second turns the usual angle into one
    // clockwise from the top. A point straight left yields -90, which becomes 270.
    const double degrees = std::atan2(p.x - centre.x, centre.y - p.y) / radians_per_degree;
    return degrees < 0 ? degrees + 360 : degrees;
}

bool Frame::covers(int x, int y) const {
    // Outer columns 0 to 9 with thickness 2 leave 2 to 7 as the hole. When the thickness uses up
    // the box, the hole is inside out and covers nothing, so the frame is solid.
    const Rect inner{outer.left + thickness_px, outer.top + thickness_px,
                     outer.right - thickness_px, outer.bottom - thickness_px};
    return outer.covers(x, y) && !inner.covers(x, y);
}

bool RoundedRect::covers(int x, int y) const {
    if (!box.covers(x, y)) return false;
    // The corner circles' centres, radius_px in from the outer edges of the edge pixels.
    const double left = box.left - 0.5 + radius_px, right = box.right + 0.5 - radius_px;
    const double top = box.top - 0.5 + radius_px, bottom = box.bottom + 0.5 - radius_px;
    // Distances count only beyond the circle centres, so pixels between them are zero on that
    // axis. For a box from 0 to 9 with radius 2 the centres lie at 1.5 and 7.5: pixel (0, 0) gives
    // 2.25 + 2.25 = 4.5 > 4 and is left out, while (1, 0) gives 0.25 + 2.25 = 2.5 and stays.
    const double dx = x < left ? left - x : x > right ? x - right : 0;
    const double dy = y < top ? top - y : y > bottom ? y - bottom : 0;
    return dx * dx + dy * dy <= radius_px * radius_px;
}

Rect Ellipse::bounds() const {
    return bounds_around(centre.x - radius_x, centre.y - radius_y, centre.x + radius_x,
                         centre.y + radius_y);
}

bool Ellipse::covers(int x, int y) const {
    // (dx / rx)^2 + (dy / ry)^2 <= 1 without the divisions, exact for whole and half values.
    const double dx = x - centre.x;
    const double dy = y - centre.y;
    const double rx2 = radius_x * radius_x;
    const double ry2 = radius_y * radius_y;
    return dx * dx * ry2 + dy * dy * rx2 <= rx2 * ry2;
}

// The box of the whole disc, whatever the sweep.
Rect AnnulusSector::bounds() const { return disc(centre, outer_radius).bounds(); }

bool AnnulusSector::covers(int x, int y) const {
    const double sweep = to_degrees - from_degrees;
    if (sweep < 0 || sweep > 360)
        throw std::invalid_argument("an annulus sector sweeps between 0 and 360 degrees");
    const double r2 = distance_squared(centre, pixel(x, y));
    if (r2 < inner_radius * inner_radius || r2 > outer_radius * outer_radius) return false;
    if (sweep == 360) return true;
    // Degrees clockwise from the start edge, in [0, 360). The inner fmod may be negative, so 360
    // is added before the outer one. For a sector from -30 to 30, direction 350 gives 380, then
    // 20, which is within the sweep of 60; direction 180 gives 210 and is outside.
    const double past_start =
        std::fmod(std::fmod(direction_degrees(centre, pixel(x, y)) - from_degrees, 360) + 360, 360);
    return past_start <= sweep;
}

Rect Segment::bounds() const {
    const double reach = width_px / 2;
    return bounds_around(std::min(from.x, to.x) - reach, std::min(from.y, to.y) - reach,
                         std::max(from.x, to.x) + reach, std::max(from.y, to.y) + reach);
}

bool Segment::covers(int x, int y) const {
    const Point p = pixel(x, y);
    const double reach = width_px / 2 + on_boundary_px;
    if (ends == Ends::round) return distance_to_segment(from, to, p) <= reach;
    // Left unclamped, so that points past either end can be told apart and cut off square.
    const double t = projection(from, to, p);
    const double length = std::sqrt(distance_squared(from, to));
    // The position t is a fraction of the length, so the pixel slack is divided by the length; the
    // lower limit of 1 avoids dividing by zero for a single point.
    const double slack = on_boundary_px / std::max(length, 1.0);
    if (t < -slack || t > 1 + slack) return false;
    return std::sqrt(distance_squared({from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)},
                                      p)) <= reach;
}

Rect Polygon::bounds() const {
    // The default box is empty, so fill() visits no pixel.
    if (corners.empty()) return {};
    double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Point& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    return bounds_around(left, top, right, bottom);
}

bool Polygon::covers(int x, int y) const {
    const Point p = pixel(x, y);
    bool inside = false;
    // Starting j at the last corner includes the closing edge. Without corners the subtraction
    // wraps, but the loop body does not run.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point& a = corners[i];
        const Point& b = corners[j];
        // Boundary points are settled first, because the crossing count below can go either way
        // for them.
        if (distance_to_segment(a, b, p) <= on_boundary_px) return true;
        // Counts edges crossed by a ray to the right. Comparing with > on both ends counts a
        // corner shared by a rising and a following edge once, and rules out level edges before
        // the division by b.y - a.y. In a square from 0 to 4, point (2, 2) crosses only the side
        // at x = 4, an odd count, so it is inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

}  // namespace artkit
