// A gauge's element tree and mouse-area tree as facts, one shape for both --dump and the
// run report: an element with the fields its module sets, an area with its box, cursor,
// tooltip and action.
#pragma once

#include <vector>

#include "facts/fact_tree.h"
#include "gauge.h"

namespace gaugehost {

using panelhost::Fact;

// The installed tree, root first, each element's children nested below it. With the gauge
// that runs it, each element also tells whether it is drawn now and what the last update
// left ("state", drawn pixels at the gauge's scale).
Fact element_tree(const std::vector<panelhost::ElementState>& states, const panelhost::Gauge* running = nullptr);

// The areas nested by their parents, each box under the name `box_field`, which names the
// units: box_gauge_px, box_drawn_px.
Fact area_tree(const std::vector<panelhost::MouseArea>& areas, const char* box_field);

}  // namespace gaugehost
