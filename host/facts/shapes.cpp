/*
 * Builds the small records the reports are put together from. A record keeps its fields in the
 * order of the add calls, so reordering those calls changes the output.
 */
#include "facts/shapes.h"

namespace panelhost {

Fact output_root() {
    Fact fact = Fact::record();
    fact.add("format", output_format);
    return fact;
}

Fact point_fact(PIXPOINT point) {
    Fact fact = Fact::record();
    fact.add("x", std::int64_t{point.x});
    fact.add("y", std::int64_t{point.y});
    return fact;
}

Fact size_fact(std::int32_t width, std::int32_t height) {
    Fact fact = Fact::record();
    // Widened because a 32-bit argument converts equally well to Fact's bool, integer and number
    // constructors, which makes the call ambiguous.
    fact.add("width", std::int64_t{width});
    fact.add("height", std::int64_t{height});
    return fact;
}

Fact box_fact(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    Fact fact = Fact::record();
    fact.add("x", std::int64_t{x});
    fact.add("y", std::int64_t{y});
    fact.add("width", std::int64_t{width});
    fact.add("height", std::int64_t{height});
    return fact;
}

Fact scale_fact(double x, double y) {
    if (x == y) return Fact(x);
    Fact fact = Fact::record();
    fact.add("x", x);
    fact.add("y", y);
    return fact;
}

}  // namespace panelhost
