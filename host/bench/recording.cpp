// Recording benchmark: the cost of one recorded frame of a panel window (the aircraft's
// step, every gauge updated, generated and drawn, the window composed, the frame encoded)
// as a fraction of the clock's frame period, from a scenario that keeps the gauges moving.
// The run's fixed cost (loading, install, kill, writing the file) is measured by the same
// run with one frame and taken off. Prints one line per run and the figure.
//
//   bench_recording PANEL.CFG GAUGES_DIR
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/error.h"
#include "panel/panel.h"
#include "run/run_plan.h"

namespace {

using Clock = std::chrono::steady_clock;

// Gear down, the levers forward and back, the airspeed rising: in panel pixels of the example
// window (the quadrant at (330, 10), drawn at half size).
constexpr const char* moving_panel =
    "0 airspeed 0:0 20:250\n"
    "0.5 click 550,40\n"
    "1 drag 370,150 -> 370,20 over 3\n"
    "5 drag 430,150 -> 430,20 over 3\n"
    "10 drag 370,20 -> 370,170 over 3\n";

// Seconds for one whole run of the window for `seconds` of the clock, recorded.
double run_seconds(const std::filesystem::path& panel, const std::filesystem::path& gauges, double seconds,
                   const std::string& record_path) {
    const gaugehost::PanelFile file = gaugehost::read_panel_file(panel);
    const gaugehost::PanelWindow& window = file.windows.at(0);
    const auto start = Clock::now();
    const gaugehost::WindowLook look = gaugehost::window_look(file, window);
    panelhost::Session session(look.look);
    gaugehost::open_window(session, window, look.sizing, {gauges});
    panelhost::RunPlan plan;
    plan.scenario = panelhost::parse_scenario(moving_panel, "bench");
    plan.seconds = seconds;
    if (!record_path.empty()) plan.record_path = record_path;
    panelhost::RunObserver quiet;
    panelhost::run(session, plan, quiet);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_recording PANEL.CFG GAUGES_DIR\n");
        return 1;
    }
    const std::string record_path = (std::filesystem::temp_directory_path() / "bench_recording.png").string();
    try {
        constexpr double seconds = 20.0;
        const int frames = static_cast<int>(seconds * panelhost::Session::default_rate_per_second);
        const double period = 1.0 / panelhost::Session::default_rate_per_second;
        // The shortest of a few runs of each, to keep other work on the machine out.
        double fixed = 1e9, whole = 1e9;
        for (int i = 0; i < 3; ++i) {
            fixed = std::min(fixed, run_seconds(argv[1], argv[2], period, record_path));
            whole = std::min(whole, run_seconds(argv[1], argv[2], seconds, record_path));
        }
        const double per_frame = (whole - fixed) / (frames - 1);
        std::printf("example panel, gauges at their placed scales: %d frames recorded in %.3f s, one in %.3f s\n", frames,
                    whole, fixed);
        double unrecorded = 1e9;
        for (int i = 0; i < 3; ++i) unrecorded = std::min(unrecorded, run_seconds(argv[1], argv[2], seconds, ""));
        std::printf("unrecorded: %.3f ms a frame\n", (unrecorded - fixed) / (frames - 1) * 1e3);
        std::printf("one recorded frame: %.3f ms = 1/%.0f of the frame period (%.1f ms; aim: under 1/50)\n",
                    per_frame * 1e3, period / per_frame, period * 1e3);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_recording: %s\n", error.what());
        std::filesystem::remove(record_path);
        return 1;
    }
    std::filesystem::remove(record_path);
    return 0;
}
