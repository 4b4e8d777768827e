// The memory a window takes: a run session of a window of W x H pixels drawn, recorded and
// written in this process, at its worst: its background a picture of the window's size,
// none of it compressible, held as a front end holds it; night and day in turn, so that every
// pixel changes every frame. The session's pictures, the recording's frames and the PNG
// writer's buffers are all held at once, and with --back-buffer a copy of the window as
// gaugeview holds one besides. Prints whether it could; the host's largest_picture_px is set
// from what this finds (draw/raster.h). Without a size, the largest square window the host
// draws.
//
//   bench_window_memory [WIDTH HEIGHT] [--back-buffer]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <string>

#include "base/error.h"
#include "draw/apng.h"
#include "draw/png.h"
#include "run/session.h"

namespace {

// Every pixel opaque and incompressible.
panelhost::Pixels scrambled(panelhost::Pixels picture) {
    std::uint32_t state = 1;
    for (panelhost::Rgba& pixel : picture.rgba) {
        state = state * 1664525u + 1013904223u;
        pixel = {static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
                 static_cast<std::uint8_t>(state >> 8), 255};
    }
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    const bool back_buffer_too = argc > 1 && std::string(argv[argc - 1]) == "--back-buffer";
    const int sizes = argc - 1 - back_buffer_too;
    if (sizes != 0 && sizes != 2) {
        std::fprintf(stderr, "usage: bench_window_memory [WIDTH HEIGHT] [--back-buffer]\n");
        return 1;
    }
    const int largest_side = static_cast<int>(std::sqrt(static_cast<double>(panelhost::largest_picture_px)));
    const int width = sizes ? std::atoi(argv[1]) : largest_side, height = sizes ? std::atoi(argv[2]) : largest_side;
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::filesystem::path recorded = folder / "bench_window_memory.png", still = folder / "bench_window_memory_still.png";
    int code = 1;
    try {
        // The background as the front end read it, and the session's own.
        const panelhost::PanelLook look{.size_px = PIXPOINT{width, height},
                                        .background_picture = scrambled(panelhost::blank_picture(width, height))};
        panelhost::Session session(look);
        session.install();
        std::optional<panelhost::Pixels> back_buffer;
        panelhost::AnimatedPng recording(recorded, std::uint64_t{1} << 40);
        for (int frame = 0; frame < 3; ++frame) {
            session.set_night(frame % 2 == 1);
            recording.add_frame(session.frame(), {1, 18});
            if (back_buffer_too) back_buffer = session.picture();
        }
        panelhost::write_png(still.string(), session.picture());
        recording.finish();
        std::printf("%d x %d%s: drawn, recorded and written\n", width, height, back_buffer_too ? " and a back buffer" : "");
        code = 0;
    } catch (const std::bad_alloc&) {
        std::printf("%d x %d: out of memory\n", width, height);
    } catch (const std::exception& error) {
        std::printf("%d x %d: %s\n", width, height, error.what());
    }
    std::error_code ignored;
    std::filesystem::remove(recorded, ignored);
    std::filesystem::remove(still, ignored);
    return code;
}
