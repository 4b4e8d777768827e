/*
 * Collects frame costs and reduces them on demand to a median and a 95th percentile; the clock
 * gives times whose differences are such costs. Each summary sorts all the costs again, so it
 * belongs at the end of a run rather than in every frame.
 */
#include "frame_cost.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gaugeview {

namespace {

// The value below which `share` of the sorted values lie, by the nearest rank.
double percentile(const std::vector<double>& sorted, double share) {
    // With 10 values, a share of 0.95 gives rank 10 and index 9, and 0.5 gives index 4. The list
    // must not be empty, which the summary's early return ensures.
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

std::string FrameCost::summary(double frame_period_ms) const {
    if (costs_ms_.empty()) return "frame cost: no frames";
    // Sorts a copy, leaving the recorded costs in frame order.
    std::vector<double> sorted = costs_ms_;
    std::sort(sorted.begin(), sorted.end());
    const double median = percentile(sorted, 0.5);
    char line[200];
    std::snprintf(line, sizeof line,
                  "frame cost: %zu frame%s, median %.2f ms, 95th percentile %.2f ms, %.3f of the %.1f ms frame period",
                  sorted.size(), sorted.size() == 1 ? "" : "s", median, percentile(sorted, 0.95), median / frame_period_ms, frame_period_ms);
    return line;
}

double now_ms() {
    // The counter's frequency is fixed while the system runs, so it is asked for once.
    static const double ticks_per_ms = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / ticks_per_ms;
}

}  // namespace gaugeview
