// Animated PNG output: frames of one size, each shown for its own delay, looping, written to
// the file as they come, so that a recording of any length holds one frame in memory. The
// frames are compressed by the PNG writer; this file adds the animation chunks around them
// (acTL, fcTL, fdAT), which the writer does not know, and writes the frame count into acTL
// at the end. After the first, a frame holds only the rectangle in which it differs from
// the frame before, and within it, where it can, only the pixels that changed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "draw/output_file.h"
#include "draw/png.h"
#include "draw/raster.h"

namespace panelhost {

// How long a frame is shown: numerator / denominator seconds.
struct FrameDelay {
    std::uint16_t numerator;
    std::uint16_t denominator;
};

// The most bytes a recording's file holds unless told otherwise.
inline constexpr std::uint64_t default_recording_limit_bytes = std::uint64_t{512} << 20;

class AnimatedPng {
  public:
    // Begins the file at `path`, written whole or not at all (see OutputFile): it is in place
    // once finished, and a recording not finished leaves none; its frames are compressed as
    // `compression` says. Throws HostError naming the file where it cannot be written.
    explicit AnimatedPng(const std::filesystem::path& path, std::uint64_t limit_bytes = default_recording_limit_bytes,
                         Compression compression = Compression::fast);

    // Adds the frame to the file, unless the file would then hold more than its limit: from
    // that frame on none is added, and the file holds the frames before it, complete.
    // Returns whether the frame was added. Throws HostError for a frame of another size than
    // the first, a first frame larger than the limit, or a file that cannot be written.
    bool add_frame(const Pixels& frame, FrameDelay delay);
    std::size_t frames() const { return frames_; }
    // Whether a frame was left out for the limit.
    bool cut() const { return cut_; }
    std::uint64_t limit_bytes() const { return limit_bytes_; }
    // Ends the file and puts it in place. Throws HostError when it holds no frame, or cannot
    // be written; it is not written then.
    void finish();

  private:
    // Writes the frame whose PNG file the writer made, with its fcTL chunk's data, unless the
    // file would then be past its limit; returns whether it did.
    bool write_frame(std::span<const std::uint8_t> png, std::span<const std::uint8_t> control);

    OutputFile file_;
    std::uint64_t limit_bytes_;
    Compression compression_;
    std::size_t frames_ = 0;
    std::uint32_t sequence_ = 0;  // of the next fcTL or fdAT chunk
    bool cut_ = false;
    Pixels previous_;  // the last frame added
};

}  // namespace panelhost
