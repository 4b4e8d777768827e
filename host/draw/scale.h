// A drawing scale: how many drawn pixels one gauge pixel takes across (x) and down (y). A
// gauge drawn at its own proportions has the same scale on both axes; a panel's gauge box of
// other proportions stretches it, each axis on its own.
#pragma once

namespace panelhost {

struct Scale {
    double x;
    double y;

    // The same scale on both axes. Not explicit: a single number, as --scale gives one, is a
    // scale on both axes wherever a scale is asked for.
    constexpr Scale(double both = 1.0) : x(both), y(both) {}
    constexpr Scale(double across, double down) : x(across), y(down) {}

    bool operator==(const Scale&) const = default;
};

}  // namespace panelhost
