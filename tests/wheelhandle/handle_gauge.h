// The wheelhandle gauge of the built module, opened in a panel host of its own, with its two
// elements reached the way the host reaches them: the slot is the root, the handle its one
// child.
#pragma once

#include "built_module.h"
#include "host.h"
#include "elements/icon.h"

namespace wheelhandle_test {

inline std::filesystem::path module_path() { return gaugetest::module_path("wheelhandle"); }

inline constexpr std::uint32_t handle_token = 331;
inline constexpr std::uint32_t gear_event = 0x10022;
inline constexpr std::uint32_t knob_up = 0, knob_down = 1;

struct HandleGauge {
    panelhost::Host host;
    panelhost::Gauge& gauge = host.open(module_path(), "wheelhandle");
    ELEMENT_STATIC_IMAGE& slot = reinterpret_cast<ELEMENT_STATIC_IMAGE&>(gauge.root());
    ELEMENT_ICON& handle = *reinterpret_cast<ELEMENT_ICON*>(slot.header.next_element[0]);

    // The image the host shows after it stores the token's value and updates the gauge.
    std::uint32_t image_for(double token_value) {
        host.tokens().set(handle_token, token_value);
        gauge.update();
        return gauge.elements().state(handle.header).as<panelhost::IconState>().current_image;
    }
};

}  // namespace wheelhandle_test
