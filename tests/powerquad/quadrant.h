// The quadlevers gauge of the built powerquad module, opened and installed in a host of its
// own, and its three levers as the tests drive them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "built_module.h"
#include "host.h"
#include "base/module_call.h"
#include "printers.h"
#include "base/text_format.h"

namespace powerquad_test {

inline std::filesystem::path module_path() { return gaugetest::module_path("powerquad"); }

inline constexpr std::int32_t plate_height_px = 318;

struct Lever {
    const char* name;
    std::size_t child_entry;  // the drag child's index in the mouse-area list
    std::uint32_t event;
};

inline constexpr Lever power{"power", 2, 0x1011c};
inline constexpr Lever prop{"prop", 5, 0x10183};
inline constexpr Lever condition{"condition", 8, 0x1017f};
inline constexpr Lever levers[] = {power, prop, condition};

class Quadrant {
  public:
    // Installed at `scale`: the image records, and so the height the levers read, are the
    // bitmaps' sizes times the scale.
    explicit Quadrant(double scale = 1.0) : gauge_(host_.open(module_path(), "quadlevers")) {
        gauge_.set_scale(scale);
        gauge_.install();
        host_.journal().clear();
    }

    panelhost::Host& host() { return host_; }
    panelhost::Gauge& gauge() { return gauge_; }
    panelhost::Journal& journal() { return host_.journal(); }

    // The host's image record of the plate, which the root element holds.
    IMAGE& plate_image() { return *reinterpret_cast<ELEMENT_STATIC_IMAGE&>(gauge_.root()).image.final; }

    const MOUSERECT& child(const Lever& lever) const { return gauge_.mouse().list()[lever.child_entry]; }

    // Calls the lever's mouse function as the host does, with any point and flags: also
    // where the pointer has left the column while the button is held.
    std::int32_t call(const Lever& lever, PIXPOINT point, std::uint32_t mouse_flags) {
        const MouseFunction function = child(lever).mouse_function;
        return panelhost::call_module(journal(), std::string(lever.name) + " lever mouse function",
                                      [&] { return function(&point, mouse_flags); });
    }

    // The value the lever sends for a pointer at row `y_px` of its column: dragged through
    // the host's mouse handling where the point lies in the column, else handed to the
    // mouse function directly. Fails the test unless exactly that lever's event is sent.
    std::optional<std::int32_t> value_at(const Lever& lever, std::int32_t y_px) {
        journal().clear();
        const panelhost::MouseArea& column = area_of(lever);
        const PIXPOINT point{column.left + 1, y_px};
        if (column.contains(point)) {
            const panelhost::MouseAction action = gauge_.drag(point);
            EXPECT_EQ(action.kind, panelhost::MouseAction::Kind::mouse_function);
            EXPECT_EQ(action.function_result, 0);
        } else {
            EXPECT_EQ(call(lever, {1, y_px}, mouse_flag::left_drag), 0);
        }
        const auto& sent = journal().key_events();
        if (sent.size() != 1 || sent[0].event != lever.event || sent[0].source != panelhost::KeySource::module) {
            ADD_FAILURE() << "expected one key event " << panelhost::hex(lever.event) << " from the module, got "
                          << testing::PrintToString(sent);
            return std::nullopt;
        }
        return static_cast<std::int32_t>(sent[0].value);
    }

  private:
    const panelhost::MouseArea& area_of(const Lever& lever) const {
        for (const panelhost::MouseArea& area : gauge_.mouse().areas()) {
            if (area.entry == &child(lever)) return area;
        }
        throw std::runtime_error(std::string("no installed area for the ") + lever.name + " column");
    }

    panelhost::Host host_;
    panelhost::Gauge& gauge_;
};

}  // namespace powerquad_test
