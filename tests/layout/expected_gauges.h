// Each gauge's records as its module must ship them: one table per module, its element tree
// root first and depth first in next-list order, and its mouse-area list in list order.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "element_fields.h"

namespace layout {

struct Box {
    std::int32_t x, y, width, height;
};

struct ExpectedArea {
    std::uint32_t kind;
    Box box{0, 0, 0, 0};
    std::int32_t cursor = -1;  // none
    std::uint32_t help_id = 0;
    std::uint32_t mouse_flags = 0;
    std::uint32_t key_event = 0;
    bool calls_mouse_function = false;
};

struct ExpectedGauge {
    std::string module;
    std::string gauge_name;
    std::vector<ExpectedElement> elements;
    std::vector<ExpectedArea> mouse_areas;
};

const std::vector<ExpectedGauge>& expected_gauges();

// Names the gauge by its module in the tests' names.
inline void PrintTo(const ExpectedGauge& gauge, std::ostream* out) { *out << gauge.module; }

}  // namespace layout
