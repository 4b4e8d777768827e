// Animated PNG output: frames of one size, each shown for its own delay, looping, written to
// the file as they come, so that a recording of any length holds only a few frames in memory.
// The frames are compressed by the PNG writer on worker threads while the caller goes on
// drawing, and written in their order, as they would be on one thread; this file adds the
// animation chunks around them (acTL, fcTL, fdAT), which the writer does not know, and writes
// the frame count into acTL at the end. After the first, a frame holds only the rectangle in
// which it differs from the frame before, and within it, where it can, only the pixels that
// changed.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <span>
#include <vector>

#include "base/ordered_work.h"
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

// The most threads that compress one recording's frames: fewer where the machine has fewer
// processors, since the caller draws on one of them.
inline constexpr unsigned most_frame_encoders = 3;
// The most frames taken but not yet written, besides the last frame kept to compare the next
// with; the caller waits for room. Frames are written in order, so those after a large one
// (the first, the whole picture, takes longer than the hundred small changes after it) wait
// for it: room for them lets the caller draw on meanwhile, and the pixels in flight bound
// what they take.
inline constexpr std::size_t most_frames_in_flight = 256;
// The most pixels of the frames in flight, together: a window's whole frame at its usual
// scales, 4 MB, and their compressed files besides. A frame (its changed region) larger than
// this is compressed on the calling thread once those before it are written, as a recording
// on one thread does: a window's frame may take hundreds of megabytes, of which a 32-bit
// process holds only a few copies (largest_picture_px).
inline constexpr std::int64_t most_pixels_in_flight = std::int64_t{1} << 20;

class AnimatedPng {
  public:
    // Begins the file at `path`, written whole or not at all (see OutputFile): it is in place
    // once finished, and a recording not finished leaves none; its frames are compressed as
    // `compression` says. Throws HostError naming the file where it cannot be written.
    explicit AnimatedPng(const std::filesystem::path& path, std::uint64_t limit_bytes = default_recording_limit_bytes,
                         Compression compression = Compression::fast);

    // Takes the frame for the file, unless the file is known to have reached its limit. Whether
    // a frame fits is known once it is compressed: the file holds the frames before the first
    // that would take it past its limit, complete, and none after. Returns false once that
    // cut is known (a frame taken before may still be left out; cut() and frames() say so
    // after finish()). Throws HostError at once for a frame of another size than the first,
    // which leaves the recording as it was. A first frame larger than the limit, a frame the
    // writer cannot compress or a file that cannot be written throws HostError once known: at
    // this call for a frame compressed on this thread, else at a later add_frame or at
    // finish(); from then on every call throws it again, and the file is not written.
    bool add_frame(const Pixels& frame, FrameDelay delay);
    // The frames written to the file so far: all it holds, once finished.
    std::size_t frames() const { return frames_; }
    // Whether a frame was left out for the limit, as far as known; exact once finished.
    bool cut() const { return cut_; }
    std::uint64_t limit_bytes() const { return limit_bytes_; }
    // Writes the frames in flight, ends the file and puts it in place. Throws HostError when
    // it holds no frame, or cannot be written; it is not written then.
    void finish();

  private:
    // A frame compressed: the PNG file the writer made of it, and its fcTL chunk's data but
    // for the sequence number, which is known once the frames before it are written.
    struct EncodedFrame {
        std::vector<std::uint8_t> control;
        std::int64_t pixels;  // of the frame compressed, counted in flight
        std::vector<std::uint8_t> png;
    };

    bool take_frame(const Pixels& frame, FrameDelay delay);
    // The frames compressed at the head of those in flight written, or all of them, waiting.
    void write_compressed();
    void write_in_flight();
    void write(const EncodedFrame& frame);
    // Writes the frame whose PNG file the writer made, with its fcTL chunk's data, unless the
    // file would then be past its limit; returns whether it did.
    bool write_frame(std::span<const std::uint8_t> png, std::vector<std::uint8_t> control);

    OutputFile file_;
    std::uint64_t limit_bytes_;
    Compression compression_;
    std::size_t taken_ = 0;   // frames taken, written or in flight or left out after a cut
    std::size_t frames_ = 0;  // written
    std::uint32_t sequence_ = 0;  // of the next fcTL or fdAT chunk
    bool cut_ = false;
    std::exception_ptr failed_;  // what every call throws once the file cannot be whole
    Pixels previous_;            // the last frame taken
    std::int64_t pixels_in_flight_ = 0;
    OrderedWork<EncodedFrame> encoders_;  // last: its workers end before the rest is gone
};

}  // namespace panelhost
