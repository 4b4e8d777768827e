// The splitswitch gauge of the built module, opened and installed in a panel host of its
// own: one plate, two buttons.
#pragma once

#include "built_module.h"
#include "host.h"

namespace splitswitch_test {

inline std::filesystem::path module_path() { return gaugetest::module_path("splitswitch"); }

inline constexpr std::uint32_t selector_event = 0x101fc;
inline constexpr std::uint32_t left_value = 0, right_value = 12;
// The buttons' entries in the mouse-area list.
inline constexpr std::size_t left_entry = 1, right_entry = 2;

struct Selector {
    Selector() {
        gauge.install();
        host.journal().clear();
    }
    ~Selector() { gauge.kill(); }

    MouseFunction function(std::size_t entry) const { return gauge.mouse().list()[entry].mouse_function; }

    panelhost::Host host;
    panelhost::Gauge& gauge = host.open(module_path(), "splitswitch");
    ELEMENT_STATIC_IMAGE& plate = reinterpret_cast<ELEMENT_STATIC_IMAGE&>(gauge.root());
};

}  // namespace splitswitch_test
