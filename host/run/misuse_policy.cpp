#include "run/misuse_policy.h"

#include <algorithm>
#include <optional>

#include "draw/raster.h"

namespace panelhost {

namespace {

// The gauge's box as drawn, or as its install would have drawn it; none where the install
// could not have drawn it (no background, or more pixels than any picture the host makes).
PIXPOINT drawn_size_px(const Gauge& gauge) {
    if (gauge.elements().installed()) return gauge.elements().background().dim;
    const std::optional<PIXPOINT> background = gauge.background_size_px();
    if (!background) return {0, 0};
    const PIXPOINT size = scaled_size(*background, gauge.scale());
    if (size.x <= 0 || size.y <= 0 || std::int64_t{size.x} * size.y > largest_picture_px) return {0, 0};
    return size;
}

}  // namespace

void MisusePolicy::close_gauge(std::size_t index, const std::string& error, bool kill) {
    Gauge& gauge = *placed_[index].gauge;
    closed_.push_back(
        {.gauge = gauge.name(), .position = placed_[index].position, .size_px = drawn_size_px(gauge), .error = error});
    std::optional<std::string> fault;
    // After a fault no module code runs; a kill that fails now has nothing more to say.
    if (kill && !module_faulted()) {
        try {
            gauge.kill();
        } catch (const ModuleFault& met) {
            fault = met.what();
        } catch (const HostError&) {
        }
    }
    Module& module = gauge.module();
    host_.close(gauge);
    placed_.erase(placed_.begin() + static_cast<std::ptrdiff_t>(index));
    const bool module_open = std::any_of(placed_.begin(), placed_.end(),
                                         [&](const PlacedGauge& placed) { return &placed.gauge->module() == &module; });
    if (!module_open) {
        host_.unload(module);
        std::erase_if(modules_, [&](const auto& loaded) { return loaded.second == &module; });
    }
    if (fault) close_all(*fault);
}

void MisusePolicy::close_all(const std::string& error) {
    while (!placed_.empty()) close_gauge(0, error, true);
}

}  // namespace panelhost
