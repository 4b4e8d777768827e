// The airspeed indicator's bitmaps: the dial face, the range-marking overlay and the needle.
// Marks and arcs stand at the angles the needle takes, found from the airspeed scale.
#include <cmath>
#include <iterator>
#include <string>

#include "airspeed_scale.h"
#include "artkit/lettering.h"
#include "artkit/resources.h"
#include "artkit/shapes.h"

namespace {

using namespace artkit;

constexpr Point centre{airspeed::dial_centre.x, airspeed::dial_centre.y};

// A shade off pure white for everything white on the face and the overlay, so that the
// needle's pure white stands apart from them wherever it crosses them.
constexpr Rgb marking_white{240, 240, 240};
constexpr Rgb dial_navy{20, 24, 41};
constexpr Rgb needle_white{255, 255, 255};
constexpr Rgb tail_grey{65, 65, 65};

Point face_point(airspeed::FacePoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

// The direction of the needle at a value of the scale: each point's own direction, and
// proportionally between two neighbouring points.
double degrees_at(double knots) {
    const auto& scale = airspeed::scale;
    for (std::size_t i = 1; i < std::size(scale); ++i) {
        if (knots > scale[i].knots) continue;
        const double from = direction_degrees(centre, face_point(scale[i - 1].at));
        const double to = direction_degrees(centre, face_point(scale[i].at));
        const double t = (knots - scale[i - 1].knots) / (scale[i].knots - scale[i - 1].knots);
        return from + t * (to - from);
    }
    return direction_degrees(centre, face_point(scale[std::size(scale) - 1].at));
}

// A radial stroke of the dial between two distances from the centre.
Segment radial(double degrees, double inner_radius, double outer_radius, double width_px) {
    return {point_at(centre, inner_radius, degrees), point_at(centre, outer_radius, degrees), width_px,
            Ends::flat};
}

// A ring between two radii from one airspeed to another.
AnnulusSector arc(double inner_radius, double outer_radius, double from_knots, double to_knots) {
    return {centre, inner_radius, outer_radius, degrees_at(from_knots), degrees_at(to_knots)};
}

// A ball lit from its upper left, in a few flat steps of shade.
Paint ball_shading(Point middle, double radius, Rgb dark, Rgb light) {
    const Point highlight{middle.x - radius / 3, middle.y - radius / 3};
    return [=](int x, int y) {
        const double distance = std::hypot(x - highlight.x, y - highlight.y) / (radius * 4 / 3);
        constexpr int steps = 12;
        return mix(light, dark, std::round(std::fmin(distance, 1.0) * steps) / steps);
    };
}

void screw_head(Canvas& face, Point middle, double slot_degrees) {
    constexpr double radius = 10;
    fill(face, disc(middle, radius), ball_shading(middle, radius, {26, 26, 30}, {92, 92, 98}));
    fill(face, Segment{point_at(middle, radius - 2, slot_degrees), point_at(middle, radius - 2, slot_degrees + 180), 2},
         Rgb{14, 14, 16});
}

void numeral(Canvas& face, int knots) {
    const TextStyle style{.scale = 2, .align = Align::centre};
    const Point middle = point_at(centre, 88, degrees_at(knots));
    const std::string text = std::to_string(knots);
    const int top = static_cast<int>(std::lround(middle.y)) - text_size(text, style).height_px / 2;
    fill(face, Lettering(text, static_cast<int>(std::lround(middle.x)), top, style), marking_white);
}

Canvas face() {
    Canvas face(302, 302);
    fill(face, disc(centre, 150),
         vertical_gradient({{1, {122, 122, 128}}, {151, {78, 78, 84}}, {301, {42, 42, 46}}}));
    fill(face, AnnulusSector{centre, 136, 139}, Rgb{30, 30, 34});
    fill(face, disc(centre, 136), speckled(dial_navy, 2, 0x5d1a1));

    screw_head(face, {19, 19}, 30);
    screw_head(face, {282, 19}, 75);
    screw_head(face, {282, 282}, 140);
    const Point knob{23, 278};
    fill(face, disc(knob, 17), ball_shading(knob, 17, {18, 18, 20}, {104, 104, 110}));

    // A long mark at every point of the scale, a short one at every ten knots between.
    for (const airspeed::ScalePoint& point : airspeed::scale)
        fill(face, radial(direction_degrees(centre, face_point(point.at)), 112, 135, 3), marking_white);
    for (int knots = 10; knots < airspeed::full_scale_knots; knots += 10)
        fill(face, radial(degrees_at(knots), 124, 135, 2), marking_white);

    for (int knots : {40, 80, 120, 200, 260, 300, 330}) numeral(face, knots);
    fill(face, Lettering("AIR SPEED", 151, 102, {.scale = 2, .align = Align::centre}), marking_white);
    fill(face, Lettering("KNOTS", 151, 166, {.scale = 2, .align = Align::centre}), marking_white);
    return face;
}

Canvas overlay() {
    Canvas overlay(302, 302);
    fill(overlay, arc(123, 131, 69, 171), marking_white);
    fill(overlay, arc(116, 125, 80, 282), Rgb{0, 168, 64});
    fill(overlay, arc(113, 125, 282, 311), Rgb{236, 200, 0});
    fill(overlay, radial(degrees_at(311), 113, 138, 3), Rgb{222, 28, 28});
    return overlay;
}

// Lying along row 5, pointing right: the grey counterweight tail over columns 0 to 40, with
// a lobe at its end and one about the pivot (33, 5), then the white shaft from column 41,
// five rows wide until it tapers to its tip at column 165.
Canvas needle() {
    Canvas needle(166, 11);
    fill(needle, Rect{0, 4, 40, 6}, tail_grey);
    fill(needle, disc({6, 5}, 5.5), tail_grey);
    fill(needle, disc({33, 5}, 4.5), tail_grey);
    fill(needle, Polygon{{{41, 3}, {140, 3}, {165, 5}, {140, 7}, {41, 7}}}, needle_white);
    return needle;
}

}  // namespace

int main(int argc, char** argv) {
    Resources out(argc, argv);
    out.add(0x1000, face());
    out.add(0x2000, needle());
    out.add(0x3000, overlay());
    return out.finish();
}
