// The README's animation of layout mode, recorded by gaugeview's own recording: the example
// panel's main window at scale 1 in layout mode, the airspeed rising, the gear lamps dragged
// across the window and let go, then layout mode left. The viewer runs headless, tick by
// tick, so that one build records the same bytes every time. Nothing is saved: the
// panel.cfg on disk stays as it is.
//
// usage: layout_drag_recording GAUGES_FOLDER PANEL_CFG OUTPUT_PNG
// Exit codes: 0 written; 1 the panel, the drag or the recording failed; 2 bad arguments.
#include <cstdio>
#include <optional>
#include <string>

#include "base/utf8_path.h"
#include "view/viewer.h"

namespace {

constexpr int exit_failed = 1;
constexpr int exit_usage = 2;

// The gauge dragged and where its top-left goes, in the picture's pixels: below the gear
// handle, clear of the other gauges.
constexpr std::string_view dragged_gauge = "wheellamps!wheellamps";
constexpr PIXPOINT dragged_to{470, 300};

// The timeline in frames of the clock: the panel running before the press, the drag, the
// gauge held still after the release, and the panel once layout mode is left.
constexpr int frames_before = 18;
constexpr int frames_dragging = 27;
constexpr int frames_released = 9;
constexpr int frames_after = 18;
constexpr int frames_in_all = frames_before + frames_dragging + frames_released + frames_after;
constexpr double top_airspeed_knots = 120.0;

int fail(int code, const std::string& message) {
    std::fprintf(stderr, "layout_drag_recording: %s\n", message.c_str());
    return code;
}

// The clock's next frame, the airspeed on its way up to the top over the whole recording.
void tick(gaugeview::Viewer& viewer, int& frame) {
    viewer.set_airspeed(top_airspeed_knots * frame / frames_in_all);
    viewer.tick();
    ++frame;
}

// The line index of the window's gauge `name`, selecting it; none where the window has none.
std::optional<gaugeview::LayoutSelection> select_gauge(gaugeview::Viewer& viewer, std::string_view name) {
    for (std::size_t index = 0;; ++index) {
        viewer.select(index);
        const std::optional<gaugeview::LayoutSelection> selection = viewer.selection();
        if (!selection || selection->line.find(name) != std::string::npos) return selection;
    }
}

int record(const std::filesystem::path& gauges, const std::filesystem::path& panel, const std::filesystem::path& png) {
    gaugeview::Viewer viewer;
    if (std::optional<std::string> error = viewer.open({.path = panel, .panel = true, .gauges_folder = gauges})) {
        return fail(exit_failed, *error);
    }
    if (std::optional<std::string> error = viewer.set_layout_mode(true)) return fail(exit_failed, *error);
    const std::optional<gaugeview::LayoutSelection> dragged = select_gauge(viewer, dragged_gauge);
    if (!dragged) return fail(exit_failed, panelhost::utf8_text(panel) + ": no gauge " + std::string(dragged_gauge));
    viewer.select(std::nullopt);

    viewer.start_recording(png);
    int frame = 0;
    while (frame < frames_before) tick(viewer, frame);
    // Taken by the middle of its body, as a hand takes it.
    const PIXPOINT from{dragged->position_px.x + dragged->size_px.x / 2, dragged->position_px.y + dragged->size_px.y / 2};
    const PIXPOINT by{dragged_to.x - dragged->position_px.x, dragged_to.y - dragged->position_px.y};
    viewer.press(from);
    for (int step = 1; step <= frames_dragging; ++step) {
        const PIXPOINT at{from.x + by.x * step / frames_dragging, from.y + by.y * step / frames_dragging};
        if (std::optional<std::string> refused = viewer.move(at)) return fail(exit_failed, *refused);
        tick(viewer, frame);
    }
    viewer.release();
    while (frame < frames_before + frames_dragging + frames_released) tick(viewer, frame);
    if (std::optional<std::string> error = viewer.set_layout_mode(false)) return fail(exit_failed, *error);
    while (frame < frames_in_all) tick(viewer, frame);
    if (std::optional<std::string> error = viewer.stop_recording()) return fail(exit_failed, *error);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) return fail(exit_usage, "usage: layout_drag_recording GAUGES_FOLDER PANEL_CFG OUTPUT_PNG");
    return record(argv[1], argv[2], argv[3]);
}
