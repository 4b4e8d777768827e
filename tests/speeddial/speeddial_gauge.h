// The speeddial gauge opened in a panel host of its own, with its four elements reached the
// way the host reaches them: the face is the root, and each further element is the only
// child of the one before.
#pragma once

#include <stdexcept>
#include <string>

#include "built_module.h"
#include "host.h"

namespace speeddial_test {

// The one entry of the element's next list, as the element type the gauge has there.
template <class Child>
Child& only_child(ELEMENT_HEADER& parent) {
    if (!parent.next_element || !parent.next_element[0] || parent.next_element[1])
        throw std::runtime_error("element of kind " + std::to_string(static_cast<int>(parent.element_type)) +
                                 " does not have exactly one child");
    return *reinterpret_cast<Child*>(parent.next_element[0]);
}

struct SpeeddialGauge {
    panelhost::Host host;
    panelhost::Gauge& gauge = host.open(gaugetest::module_path("speeddial"), "speeddial");
    ELEMENT_STATIC_IMAGE& face = reinterpret_cast<ELEMENT_STATIC_IMAGE&>(gauge.root());
    ELEMENT_STATIC_IMAGE& overlay = only_child<ELEMENT_STATIC_IMAGE>(face.header);
    ELEMENT_STRING& readout = only_child<ELEMENT_STRING>(overlay.header);
    ELEMENT_NEEDLE& needle = only_child<ELEMENT_NEEDLE>(readout.header);

    // Token 61 set to the airspeed, then one update of the gauge.
    void show_knots(double knots) {
        host.tokens().set(61, knots);
        gauge.update();
    }
    const panelhost::ElementState& state(const ELEMENT_HEADER& element) const {
        return gauge.elements().state(element);
    }
};

}  // namespace speeddial_test
