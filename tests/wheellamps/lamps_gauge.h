// The wheellamps gauge of the built module, opened in a panel host of its own, with its
// elements reached the way the host reaches them: the background is the root, the three
// lamps its children (top, lower left, lower right).
#pragma once

#include "built_module.h"
#include "host.h"

namespace wheellamps_test {

inline std::filesystem::path module_path() { return gaugetest::module_path("wheellamps"); }

struct LampsGauge {
    ELEMENT_STATIC_IMAGE& background() const { return reinterpret_cast<ELEMENT_STATIC_IMAGE&>(gauge.root()); }
    ELEMENT_ICON& lamp(std::size_t i) const { return reinterpret_cast<ELEMENT_ICON&>(*background().header.next_element[i]); }

    panelhost::Host host;
    panelhost::Gauge& gauge = host.open(module_path(), "wheellamps");
};

}  // namespace wheellamps_test
