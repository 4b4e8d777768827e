// Animated PNG output: frames of one size, each shown for its own delay, looping. The frames
// are compressed by the PNG writer; this file adds the animation chunks around them (acTL,
// fcTL, fdAT), which the writer does not know. After the first, a frame holds only the
// rectangle in which it differs from the frame before, and within it, where it can, only
// the pixels that changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draw/raster.h"

namespace panelhost {

// How long a frame is shown: numerator / denominator seconds.
struct FrameDelay {
    std::uint16_t numerator;
    std::uint16_t denominator;
};

class AnimatedPng {
  public:
    // Throws HostError for a frame of another size than the first.
    void add_frame(const Pixels& frame, FrameDelay delay);
    std::size_t frames() const { return frames_.size(); }
    // The whole file. Throws HostError when there is no frame.
    std::vector<std::uint8_t> bytes() const;
    // Writes the file whole or not at all (see write_output_file). Throws HostError naming
    // the file.
    void write(const std::string& path) const;

  private:
    struct Frame {
        std::vector<std::uint8_t> image_data;  // the zlib stream of the region's IDAT chunks
        FrameDelay delay;
        std::int32_t x, y, width, height;  // the region of the picture the frame changes
        bool drawn_over = false;           // its transparent pixels leave what is there
    };
    std::vector<std::uint8_t> header_;  // the IHDR chunk's data
    std::vector<Frame> frames_;
    Pixels previous_;  // the last frame added
};

}  // namespace panelhost
