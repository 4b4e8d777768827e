// The ignitepanel gauge of the built module, opened in a panel host of its own, with the
// plate as its root and the fuel bar as the plate's one child.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "built_module.h"
#include "host.h"
#include "elements/icon.h"

namespace ignitepanel_test {

inline std::filesystem::path module_path() { return gaugetest::module_path("ignitepanel"); }

inline constexpr std::uint32_t fuel_token = 307;
inline constexpr std::uint32_t start_event = 0x102b0;
inline constexpr std::uint32_t fuel_while_zero = 0x101a4;
inline constexpr std::uint32_t fuel_otherwise = 0x101a3;
inline constexpr std::uint32_t bar_black = 0, bar_green = 1;

// The eight bytes of a token value, least significant first.
using ValueBytes = std::array<std::uint8_t, 8>;

inline ValueBytes bytes_of(double value) {
    ValueBytes bytes;
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// A 32-bit integer in the low half and `high` in the upper half.
inline ValueBytes halves(std::uint32_t low, std::uint32_t high = 0) {
    const std::uint64_t both = (std::uint64_t{high} << 32) | low;
    ValueBytes bytes;
    std::memcpy(bytes.data(), &both, sizeof both);
    return bytes;
}

struct FuelPanel {
    panelhost::Host host;
    panelhost::Gauge& gauge = host.open(module_path(), "ignitepanel");
    ELEMENT_STATIC_IMAGE& plate = reinterpret_cast<ELEMENT_STATIC_IMAGE&>(gauge.root());
    ELEMENT_ICON& bar = *reinterpret_cast<ELEMENT_ICON*>(plate.header.next_element[0]);

    // Token 307 stored as these bytes, then one update of the gauge.
    void store(const ValueBytes& bytes) {
        host.tokens().set_raw(fuel_token, bytes);
        gauge.update();
    }
    std::uint32_t bar_image() const { return gauge.elements().state(bar.header).as<panelhost::IconState>().current_image; }
};

}  // namespace ignitepanel_test
