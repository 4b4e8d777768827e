// The one shape of each thing the host reports: a point is {x, y}, a size {width, height},
// a box {x, y, width, height}, a drawing scale one number where it is the same on both axes
// and {x, y} where it is not. The field that holds one names its units:
// position_gauge_px, box_drawn_px, point_panel_px.
#pragma once

#include <cstdint>

#include "facts/fact_tree.h"
#include "host_records.h"

namespace panelhost {

// The version of these shapes, the "format" field at the top of every report: raised
// whenever a shape changes, so that a reader can tell which it reads.
inline constexpr std::int64_t output_format = 2;

// An empty record holding only the format field: the top of every report.
Fact output_root();

Fact point_fact(PIXPOINT point);
Fact size_fact(std::int32_t width, std::int32_t height);
Fact box_fact(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
Fact scale_fact(double x, double y);

}  // namespace panelhost
