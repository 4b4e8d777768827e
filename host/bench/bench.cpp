// Frame benchmark: for each gauge module given and each drawing scale (1, 2, 4), the time of
// one frame (the gauge's update routine, then its draw routine) against the time of copying
// an RGBA frame of the gauge's size at that scale, and the time of installing the gauge.
//
// A frame's draw begins with such a copy (the background into the frame), so the figure
// compared is the frame less one copy. Each frame is timed alone, right after a copy timed
// alone, and the table gives the medians. Every frame moves every token the gauge reads to a
// value not shown before since its install, so needles turn, sliders move and the readout's
// text is drawn anew rather than taken from the texts the host keeps. Setting the tokens and
// clearing the journal happen outside the timed regions. Install is timed on its own: the
// gauge is installed afresh for each run of frames.
//
//   bench MODULE.gau...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <x86intrin.h>

#include "base/error.h"
#include "host.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double scales[] = {1.0, 2.0, 4.0};
constexpr int installs = 20;            // per gauge and scale, each followed by a run of frames
constexpr int frames_per_install = 50;  // each showing a value of its own

struct Result {
    std::string gauge;
    double scale;
    PIXPOINT size;
    double install_us;
    double frame_us;  // update and draw
    double copy_us;
};

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2.0;
}

// The processor's time-stamp counter: the system clock counts in steps of 0.1 us here,
// longer than a whole frame of the smallest gauges.
std::uint64_t ticks() {
    _mm_lfence();  // the work before is done
    const std::uint64_t now = __rdtsc();
    _mm_lfence();  // and the work after not begun
    return now;
}

template <class Work>
double ticks_of(Work&& work) {
    const std::uint64_t start = ticks();
    work();
    return static_cast<double>(ticks() - start);
}

void set_tokens(panelhost::Host& host, const std::set<std::uint32_t>& tokens, double value) {
    for (std::uint32_t token : tokens) host.tokens().set(token, value);
}

Result measure(const char* path, double scale) {
    panelhost::Host host;
    panelhost::Module& module = host.load(path);
    panelhost::Gauge& gauge = host.open(module, module.gauges().front()->gauge_name);
    gauge.set_scale(scale);

    std::vector<double> install_ticks, frame_ticks, copy_ticks, empty_ticks;
    std::vector<unsigned char> from, to;
    PIXPOINT size{};
    const auto clock_start = Clock::now();
    const std::uint64_t ticks_start = ticks();
    for (int install = 0; install < installs; ++install) {
        install_ticks.push_back(ticks_of([&] {
            gauge.install();
            gauge.initialize();
        }));
        const std::set<std::uint32_t> tokens = gauge.elements().tokens_read();
        size = gauge.elements().background().dim;
        const std::size_t frame_bytes = static_cast<std::size_t>(size.x) * size.y * 4;
        from.assign(frame_bytes, 0x5a);
        to.assign(frame_bytes, 0);
        // One frame untimed, so that what the first frame after install makes once is made.
        set_tokens(host, tokens, 0.0);
        gauge.update();
        gauge.draw();
        for (int frame = 1; frame <= frames_per_install; ++frame) {
            empty_ticks.push_back(ticks_of([] {}));
            copy_ticks.push_back(ticks_of([&] {
                std::memcpy(to.data(), from.data(), frame_bytes);
                asm volatile("" : : "r"(to.data()) : "memory");  // the copy is used
            }));
            // Values from 3 up, each its own: the readout shows a new text every frame.
            set_tokens(host, tokens, 3.0 * frame);
            frame_ticks.push_back(ticks_of([&] {
                gauge.update();
                gauge.draw();
            }));
        }
        gauge.kill();
        host.journal().clear();
    }
    const double ticks_per_us = static_cast<double>(ticks() - ticks_start) /
                                std::chrono::duration<double, std::micro>(Clock::now() - clock_start).count();
    // What reading the counter itself takes is no part of the work timed.
    const double empty = median(empty_ticks);
    const double frame_us = (median(frame_ticks) - empty) / ticks_per_us;
    const double copy_us = (median(copy_ticks) - empty) / ticks_per_us;
    Result result{gauge.name(), scale, size, median(install_ticks) / ticks_per_us, frame_us, copy_us};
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
        for (double scale : scales) {
            try {
                results.push_back(measure(argv[i], scale));
            } catch (const panelhost::HostError& error) {
                std::fprintf(stderr, "bench: %s\n", error.what());
                return 2;
            }
        }
    }
    std::printf("medians in microseconds; frame = update + draw; net = frame less the copy it holds\n");
    std::printf("%-12s %5s %9s %10s %10s %10s %10s %7s\n", "gauge", "scale", "size", "install", "frame", "copy", "net",
                "net/copy");
    for (const Result& r : results) {
        const std::string size = std::to_string(r.size.x) + "x" + std::to_string(r.size.y);
        const double net_us = r.frame_us - r.copy_us;
        std::printf("%-12s %5g %9s %10.1f %10.2f %10.2f %10.2f %7.2f\n", r.gauge.c_str(), r.scale, size.c_str(),
                    r.install_us, r.frame_us, r.copy_us, net_us, net_us / r.copy_us);
    }
    return 0;
}
