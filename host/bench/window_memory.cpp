// The memory a window takes: draws, records and writes a window of W x H pixels in this
// process, as a run does, at its worst: every pixel changing every frame, none compressible.
// The picture, the recording's frames and the PNG writer's buffers are all held at once, and
// with --back-buffer a copy of the window as gaugeview holds one besides. Prints whether it
// could; the host's largest_picture_px is set from what this finds (draw/raster.h). Without
// a size, the largest square window the host draws.
//
//   bench_window_memory [WIDTH HEIGHT] [--back-buffer]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "base/error.h"
#include "draw/apng.h"
#include "draw/png.h"

namespace {

// Every pixel anew, opaque and incompressible.
void scramble(panelhost::Pixels& picture, std::uint32_t& state) {
    for (panelhost::Rgba& pixel : picture.rgba) {
        state = state * 1664525u + 1013904223u;
        pixel = {static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
                 static_cast<std::uint8_t>(state >> 8), 255};
    }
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
        panelhost::Pixels window = panelhost::blank_picture(width, height);
        std::uint32_t state = 1;
        scramble(window, state);
        const panelhost::Pixels back_buffer = back_buffer_too ? window : panelhost::Pixels{};
        panelhost::AnimatedPng recording(recorded, std::uint64_t{1} << 40);
        for (int frame = 0; frame < 3; ++frame) {
            scramble(window, state);
            recording.add_frame(window, {1, 18});
        }
        panelhost::write_png(still.string(), window);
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
