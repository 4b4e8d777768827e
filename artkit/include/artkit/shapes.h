// Shapes and the one way they are drawn: fill(canvas, shape, paint) sets every pixel that the
// shape covers to the paint's colour there. A shape is anything with
//   Rect bounds() const            a box that holds every pixel it covers, and
//   bool covers(int x, int y) const.
// Pixel boxes (Rect, Frame) cover whole pixels by inclusive ranges. The round and slanted
// shapes are given in real coordinates and cover pixel (x, y) when the point (x, y), the
// pixel's centre, lies inside the shape or on its boundary; so a disc about (10, 10) of
// radius 3 covers columns 7 to 13 on row 10, and one about (9.5, 9.5) is symmetric about
// the corner between four pixels. Two consequences: a whole-number radius about a pixel
// centre leaves a one-pixel tip at the top, bottom and sides (a radius of n + 0.5 does not),
// and a stroke w pixels wide covers w pixels across when it runs along pixel centres and w
// is odd, or runs midway between them and w is even.
// Any type with these two members is a shape, so a picture may define its own outline.
#pragma once

#include <algorithm>
#include <concepts>
#include <vector>

#include "artkit/canvas.h"
#include "artkit/shading.h"

namespace artkit {

template <class S>
concept Shape = requires(const S& shape, int x, int y) {
    { shape.bounds() } -> std::same_as<Rect>;
    { shape.covers(x, y) } -> std::same_as<bool>;
};

void fill(Canvas& canvas, const Shape auto& shape, const Paint& paint) {
    const Rect area = shape.bounds();
    for (int y = std::max(area.top, 0); y <= std::min(area.bottom, canvas.height_px() - 1); ++y)
        for (int x = std::max(area.left, 0); x <= std::min(area.right, canvas.width_px() - 1); ++x)
            if (shape.covers(x, y)) canvas.set(x, y, paint(x, y));
}

struct Point {
    double x = 0;
    double y = 0;
};

// Angles are degrees clockwise from straight up, as on a dial face.
// The point `radius` from `centre` in the direction `degrees`.
Point point_at(Point centre, double radius, double degrees);
// The direction of `p` seen from `centre`, in [0, 360); 0 at the centre itself.
double direction_degrees(Point centre, Point p);

// The pixels of `outer` that lie within `thickness_px` of its edge: a rectangle outline.
struct Frame {
    Rect outer;
    int thickness_px = 1;

    Rect bounds() const { return outer; }
    bool covers(int x, int y) const;
};

// A pixel box with its corners rounded off by quarter circles of `radius_px` that touch the
// box's outer edges; a corner pixel is covered when its centre lies within its circle.
// Radius 0 is the plain box; radius 2 leaves out just the four corner pixels.
struct RoundedRect {
    Rect box;
    double radius_px = 0;

    Rect bounds() const { return box; }
    bool covers(int x, int y) const;
};

struct Ellipse {
    Point centre;
    double radius_x;
    double radius_y;

    Rect bounds() const;
    bool covers(int x, int y) const;
};

constexpr Ellipse disc(Point centre, double radius) { return {centre, radius, radius}; }

// The ring between two radii (both included), between two directions, clockwise from
// `from_degrees` to `to_degrees`; `to_degrees` - `from_degrees` lies in [0, 360], so a sector
// across the top runs e.g. from -30 to 30, and 0 to 360 is the whole ring.
struct AnnulusSector {
    Point centre;
    double inner_radius;
    double outer_radius;
    double from_degrees = 0;
    double to_degrees = 360;

    Rect bounds() const;
    bool covers(int x, int y) const;
};

// A straight stroke `width_px` wide along the segment. Round ends reach half the width past
// each end point; flat ends stop square at them.
enum class Ends { round, flat };

struct Segment {
    Point from;
    Point to;
    double width_px = 1;
    Ends ends = Ends::round;

    Rect bounds() const;
    bool covers(int x, int y) const;
};

// A polygon by its corners in order (either sense of rotation), filled by the even-odd rule.
struct Polygon {
    std::vector<Point> corners;

    Rect bounds() const;
    bool covers(int x, int y) const;
};

}  // namespace artkit
