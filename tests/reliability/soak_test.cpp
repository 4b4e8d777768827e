// Ten thousand lifecycles of each built module in one process, as the host lives with a panel
// that is opened and closed again and again: load, install, initialize, update, draw, one
// click (or drag) on its first active mouse area, kill, unload. What the process holds must
// not grow with the cycles.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>

#include "built_modules.h"
#include "host.h"
#include "process_resources.h"

namespace {

using gaugetest::ProcessResources;

constexpr int warm_up_cycles = 50;  // for what Windows and the runtime set up once, on first use
constexpr int soak_cycles = 10'000;
// A leak of more than 52 bytes a cycle breaks this bound over the soak; handles and GDI
// objects may not grow at all.
constexpr std::size_t private_bytes_growth_bound = 512 * 1024;

// The first child of the list that answers a mouse action: its box's centre and the action, a
// click where it answers one.
struct MouseStep {
    PIXPOINT point;
    std::uint32_t action;
};

std::optional<MouseStep> first_active_area(const panelhost::Gauge& gauge) {
    for (const panelhost::MouseArea& area : gauge.mouse().areas()) {
        if (area.entry->kind != MouseAreaKind::child) continue;
        const PIXPOINT centre = {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
        if (area.entry->mouse_flags & mouse_flag::left_single) return MouseStep{centre, mouse_flag::left_single};
        if (area.entry->mouse_flags & mouse_flag::left_drag) return MouseStep{centre, mouse_flag::left_drag};
    }
    return std::nullopt;
}

// One lifecycle; what the host still held at its end, empty when nothing.
std::vector<std::string> lifecycle(const std::filesystem::path& module_path) {
    panelhost::Host host;
    panelhost::Module& module = host.load(module_path);
    panelhost::Gauge& gauge = host.open(module, module.gauges().at(0)->gauge_name);
    gauge.install();
    gauge.initialize();
    gauge.update();
    gauge.draw();
    if (const auto step = first_active_area(gauge)) {
        if (step->action == mouse_flag::left_single) {
            gauge.click(step->point);
        } else {
            gauge.drag(step->point);
        }
    }
    gauge.kill();
    return host.unload(module);
}

void soak(const std::filesystem::path& module) {
    const std::string module_name = reliability::module_name(module);
    const auto cycles = [&](int first, int end) {
        for (int cycle = first; cycle < end; ++cycle) {
            const auto held = lifecycle(module);
            ASSERT_TRUE(held.empty()) << "cycle " << cycle << ": the host still held " << held.front();
        }
    };
    cycles(0, warm_up_cycles);
    if (testing::Test::HasFatalFailure()) return;
    const ProcessResources start = gaugetest::process_resources();
    cycles(warm_up_cycles, warm_up_cycles + soak_cycles);
    if (testing::Test::HasFatalFailure()) return;
    const ProcessResources end = gaugetest::process_resources();

    std::cout << module_name << " after " << warm_up_cycles << " cycles: " << describe(start) << "\n"
              << module_name << " after " << warm_up_cycles + soak_cycles << " cycles: " << describe(end) << "\n";
    EXPECT_LE(end.private_bytes, start.private_bytes + private_bytes_growth_bound);
    EXPECT_LE(end.committed_private_bytes, start.committed_private_bytes + private_bytes_growth_bound);
    EXPECT_LE(end.handles, start.handles);
    EXPECT_LE(end.live_handles, start.live_handles);
    EXPECT_LE(end.gdi_objects, start.gdi_objects);
    EXPECT_LE(end.live_gdi_objects, start.live_gdi_objects);
    EXPECT_LE(end.user_objects, start.user_objects);
}

// Each ctest entry of the soak names one module, so that the modules soak side by side.
TEST(LifecycleSoak, EveryModuleGiven) {
    const auto modules = reliability::built_modules();
    ASSERT_FALSE(modules.empty()) << "no built module was named on the command line";
    for (const auto& module : modules) {
        SCOPED_TRACE(module.string());
        soak(module);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
