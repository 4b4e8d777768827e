// The live cost of the window's frames, from the timer's message to the end of the blit, as
// the performance counter measures it.
#pragma once

#include <string>
#include <vector>

namespace gaugeview {

class FrameCost {
  public:
    void add(double milliseconds) { costs_ms_.push_back(milliseconds); }
    std::size_t frames() const { return costs_ms_.size(); }
    // "frame cost: 180 frames, median 1.52 ms, 95th percentile 2.10 ms, 0.027 of the
    // 55.6 ms frame period" (the median's share); "frame cost: no frames" before any.
    std::string summary(double frame_period_ms) const;

  private:
    std::vector<double> costs_ms_;
};

// The performance counter's time now, in milliseconds.
double now_ms();

}  // namespace gaugeview
