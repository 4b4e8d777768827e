// Window benchmark: the cost of one frame of gaugeview's window as its timer runs it, on the
// example panel at the scales 1, 2 and 4: the viewer's tick, the frame drawn into the back
// buffer (what changed of the picture laid over the backdrop, of the side panel and of the
// status line) and its blit, with the gear, the power lever and the airspeed moving between
// frames, outside the timed region; then the same with the clock paused and nothing moved,
// the drawing and the blit alone. Run on a null-driver desktop off Windows, the blit reaches no screen: a real
// display adds its own cost to it. Prints each as the window's --frame-cost does.
//
//   bench_window PANEL.CFG GAUGES_DIR
#include <windows.h>

#include <cstdio>

#include "gauges_moved.h"
#include "run/session.h"
#include "window.h"

namespace {

constexpr int scales[] = {1, 2, 4};
constexpr int frames_timed = 20 * panelhost::Session::default_rate_per_second;  // twenty seconds' worth

// The frames of `window`'s timer, measured as the window measures them, the gauges moved
// before each while the clock runs.
void run_frames(gaugeview::ViewerWindow& window) {
    for (int i = 0; i < frames_timed; ++i) {
        if (!window.viewer().paused()) gaugeview::move_gauges(window.viewer(), i);
        SendMessageW(window.handle(), WM_TIMER, gaugeview::ViewerWindow::frame_timer_id, 0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_window PANEL.CFG GAUGES_DIR\n");
        return 1;
    }
    for (const int scale : scales) {
        for (const bool paused : {false, true}) {
            gaugeview::ViewerWindow window({.measure_frame_cost = true});
            window.viewer().set_scale(scale);
            window.open({.path = argv[1], .panel = true, .gauges_folder = std::filesystem::path(argv[2])});
            if (!window.viewer().showing()) {
                std::fprintf(stderr, "bench_window: %s\n", window.status_text().c_str());
                return 1;
            }
            window.show(SW_SHOWNOACTIVATE);
            window.viewer().set_paused(paused);
            run_frames(window);
            const SIZE client = window.back_buffer().size();
            std::printf("window frame, example panel at scale %d (client %ld x %ld px), %s:\n  %s\n", scale,
                        client.cx, client.cy,
                        paused ? "paused: drawing and blit" : "running, gauges moving: tick, drawing and blit",
                        window.frame_cost().summary(1000.0 / window.viewer().rate_per_second()).c_str());
        }
    }
    return 0;
}
