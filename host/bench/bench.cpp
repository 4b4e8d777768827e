// Frame benchmark: for each gauge module given, the time of one frame (every token moved,
// the gauge's update routine, its draw routine) against the time of copying an RGBA frame
// of the gauge's size, in one run. Prints a table.
//
//   bench MODULE.gau...
#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "error.h"
#include "host.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto least_time = std::chrono::milliseconds(500);  // per measurement
constexpr int frames_per_batch = 200;

struct Result {
    std::string gauge;
    PIXPOINT size;
    double frame_us;
    double copy_us;
};

// Runs `batch` (which does `frames_per_batch` frames) until it has run for least_time;
// `between` runs between batches, untimed. Returns microseconds per frame.
template <class Batch, class Between>
double time_per_frame(Batch&& batch, Between&& between) {
    Clock::duration spent{};
    long long frames = 0;
    while (spent < least_time) {
        between();
        const auto start = Clock::now();
        batch();
        spent += Clock::now() - start;
        frames += frames_per_batch;
    }
    return std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(frames);
}

Result measure(const char* path) {
    panelhost::Host host;
    panelhost::Module& module = host.load(path);
    panelhost::Gauge& gauge = host.open(module, module.gauges().front()->gauge_name);
    gauge.install();
    gauge.initialize();
    const std::set<std::uint32_t> tokens = gauge.elements().tokens_read();
    const PIXPOINT size = gauge.elements().background().dim;

    // Every token sweeps 0 to 330, so that needles turn, readouts change, sliders move.
    int frame = 0;
    const double frame_us = time_per_frame(
        [&] {
            for (int i = 0; i < frames_per_batch; ++i, ++frame) {
                for (std::uint32_t token : tokens) host.tokens().set(token, frame % 331);
                gauge.update();
                gauge.draw();
            }
        },
        [&] { host.journal().clear(); });

    const std::size_t frame_bytes = static_cast<std::size_t>(size.x) * size.y * 4;
    std::vector<unsigned char> from(frame_bytes, 0x5a), to(frame_bytes);
    const double copy_us = time_per_frame(
        [&] {
            for (int i = 0; i < frames_per_batch; ++i) {
                std::memcpy(to.data(), from.data(), frame_bytes);
                asm volatile("" : : "r"(to.data()) : "memory");  // the copy is used
            }
        },
        [] {});

    Result result{gauge.name(), size, frame_us, copy_us};
    gauge.kill();
    host.unload(module);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: bench MODULE.gau...\n", stderr);
        return 1;
    }
    std::vector<Result> results;
    for (int i = 1; i < argc; ++i) {
        try {
            results.push_back(measure(argv[i]));
        } catch (const panelhost::HostError& error) {
            std::fprintf(stderr, "bench: %s\n", error.what());
            return 2;
        }
    }
    std::printf("%-12s %9s %15s %10s %12s %7s\n", "gauge", "size", "update+plot", "frames/s", "frame copy", "ratio");
    for (const Result& r : results) {
        const std::string size = std::to_string(r.size.x) + "x" + std::to_string(r.size.y);
        std::printf("%-12s %9s %12.2f us %10.0f %9.2f us %7.2f\n", r.gauge.c_str(), size.c_str(), r.frame_us,
                    1e6 / r.frame_us, r.copy_us, r.frame_us / r.copy_us);
    }
    return 0;
}
