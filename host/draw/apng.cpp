#include "draw/apng.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "base/error.h"
#include "base/text_format.h"
#include "base/utf8_path.h"
#include "draw/output_file.h"
#include "draw/png.h"

namespace panelhost {

namespace {

constexpr std::uint8_t png_signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t read32(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

using Bytes = std::span<const std::uint8_t>;

std::array<std::uint8_t, 4> big_endian32(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    const std::array<std::uint8_t, 4> bytes = big_endian32(value);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

class Crc32 {
  public:
    void add(Bytes bytes) {
        static const auto table = [] {
            std::array<std::uint32_t, 256> entries{};
            for (std::uint32_t n = 0; n < 256; ++n) {
                std::uint32_t c = n;
                for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
                entries[n] = c;
            }
            return entries;
        }();
        for (std::uint8_t byte : bytes) crc_ = table[(crc_ ^ byte) & 0xff] ^ (crc_ >> 8);
    }
    std::uint32_t value() const { return crc_ ^ 0xffffffffu; }

  private:
    std::uint32_t crc_ = 0xffffffffu;
};

Bytes type_bytes(std::string_view type) { return {reinterpret_cast<const std::uint8_t*>(type.data()), type.size()}; }

// What a chunk adds to the file besides its data: length, type and CRC.
constexpr std::uint64_t chunk_frame_bytes = 12;
constexpr std::uint64_t ihdr_data_bytes = 13;
constexpr std::uint64_t animation_control_data_bytes = 8;
constexpr std::size_t frame_control_data_bytes = 26;
constexpr std::uint64_t sequence_number_bytes = 4;     // before an fdAT chunk's image data
constexpr std::uint64_t end_bytes = chunk_frame_bytes;  // IEND holds no data
// Where the acTL chunk's data lies: after the signature and the IHDR chunk, which the
// animation's first chunks are, and its own length and type.
constexpr std::uint64_t animation_control_data_at = sizeof png_signature + chunk_frame_bytes + ihdr_data_bytes + 8;
static_assert(animation_control_data_at == 41);

// The CRC of a chunk whose data is the pieces given, one after another.
std::uint32_t chunk_crc(std::string_view type, std::initializer_list<Bytes> pieces) {
    Crc32 crc;
    crc.add(type_bytes(type));
    for (Bytes piece : pieces) crc.add(piece);
    return crc.value();
}

// Such a chunk, written straight from its pieces.
void write_chunk(OutputFile& file, std::string_view type, std::initializer_list<Bytes> pieces) {
    std::size_t length = 0;
    for (Bytes piece : pieces) length += piece.size();
    file.write(big_endian32(static_cast<std::uint32_t>(length)));
    file.write(type_bytes(type));
    for (Bytes piece : pieces) file.write(piece);
    file.write(big_endian32(chunk_crc(type, pieces)));
}

// The acTL chunk's data: the frame count, and the plays, 0: for ever.
std::vector<std::uint8_t> animation_control(std::uint32_t frames) {
    std::vector<std::uint8_t> data;
    put32(data, frames);
    put32(data, 0);
    return data;
}

// The chunks of a PNG file the writer made, as type and data.
template <class Visit>
void for_each_chunk(Bytes png, Visit visit) {
    for (std::size_t at = sizeof png_signature; at + chunk_frame_bytes <= png.size();) {
        const std::uint32_t length = read32(&png[at]);
        const std::string_view type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        const std::uint8_t* data = &png[at + 8];
        visit(type, data, length);
        at += chunk_frame_bytes + length;
    }
}

struct Region {
    std::int32_t x, y, width, height;

    bool operator==(const Region&) const = default;
};

// The smallest rectangle that holds every pixel in which the two pictures differ; a single
// pixel where they are the same, since a frame cannot be empty.
Region changed_region(const Pixels& before, const Pixels& after) {
    std::int32_t left = after.width, top = after.height, right = -1, bottom = -1;
    const std::size_t row_bytes = static_cast<std::size_t>(after.width) * sizeof(Rgba);
    for (std::int32_t y = 0; y < after.height; ++y) {
        // Most rows of a frame are as they were: compared whole first.
        if (std::memcmp(&after.at(0, y), &before.at(0, y), row_bytes) == 0) continue;
        std::int32_t first = 0, last = after.width - 1;
        while (after.at(first, y) == before.at(first, y)) ++first;
        while (after.at(last, y) == before.at(last, y)) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return {0, 0, 1, 1};
    return {left, top, right - left + 1, bottom - top + 1};
}

// How the region of `after` is drawn over `before`. Where every changed pixel is opaque, the
// unchanged ones can be left out (fully transparent, drawn over what is there), which
// compresses to almost nothing; otherwise the region replaces what is there, pixel for pixel.
struct RegionChange {
    bool drawn_over = false;
    bool any_unchanged = false;
};

RegionChange change_in(const Pixels& before, const Pixels& after, const Region& region) {
    RegionChange change{.drawn_over = true};
    for (std::int32_t y = region.y; y < region.y + region.height; ++y) {
        for (std::int32_t x = region.x; x < region.x + region.width; ++x) {
            const bool same = after.at(x, y) == before.at(x, y);
            change.any_unchanged = change.any_unchanged || same;
            if (after.at(x, y).a != 255 && !same) change.drawn_over = false;
        }
    }
    return change;
}

// The region of `after` as a frame drawn over `before`, as the change says.
Pixels part_of(const Pixels& before, const Pixels& after, const Region& region, const RegionChange& change) {
    Pixels part = blank_picture(region.width, region.height);
    for (std::int32_t y = 0; y < region.height; ++y) {
        for (std::int32_t x = 0; x < region.width; ++x) {
            const Rgba& now = after.at(region.x + x, region.y + y);
            if (!change.drawn_over || !(now == before.at(region.x + x, region.y + y))) {
                part.rgba[static_cast<std::size_t>(y) * region.width + x] = now;
            }
        }
    }
    return part;
}

// The fcTL chunk's data, its sequence number left 0 for write_frame to set.
std::vector<std::uint8_t> frame_control(const Region& region, FrameDelay delay, bool drawn_over) {
    std::vector<std::uint8_t> data;
    data.reserve(frame_control_data_bytes);  // at once, not grown piece by piece
    put32(data, 0);
    put32(data, static_cast<std::uint32_t>(region.width));
    put32(data, static_cast<std::uint32_t>(region.height));
    put32(data, static_cast<std::uint32_t>(region.x));
    put32(data, static_cast<std::uint32_t>(region.y));
    put16(data, delay.numerator);
    put16(data, delay.denominator);
    data.push_back(0);                    // dispose: none, the next frame is drawn over this one
    data.push_back(drawn_over ? 1 : 0);  // blend: over what is there, or source
    return data;
}

// As many encoders as the processors allow beside the caller's, at least one.
unsigned frame_encoders() {
    return std::clamp(std::thread::hardware_concurrency(), 2u, most_frame_encoders + 1) - 1;
}

// `step` run; what it throws is kept in `failed` and thrown by every later step, since the
// file can no longer be whole.
template <class Step>
auto failing_for_good(std::exception_ptr& failed, Step step) {
    if (failed) std::rethrow_exception(failed);
    try {
        return step();
    } catch (...) {
        failed = std::current_exception();
        throw;
    }
}

}  // namespace

AnimatedPng::AnimatedPng(const std::filesystem::path& path, std::uint64_t limit_bytes, Compression compression)
    : file_(path, "animated PNG file"),
      limit_bytes_(limit_bytes),
      compression_(compression),
      encoders_(frame_encoders()) {}

bool AnimatedPng::add_frame(const Pixels& frame, FrameDelay delay) {
    // previous_ holds the last frame, and with it the size of every frame; the first sets it.
    if (taken_ > 0 && (frame.width != previous_.width || frame.height != previous_.height)) {
        throw HostError("an animation frame of " + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
                        " pixels among frames of " + std::to_string(previous_.width) + " x " +
                        std::to_string(previous_.height));
    }
    return failing_for_good(failed_, [&] { return take_frame(frame, delay); });
}

bool AnimatedPng::take_frame(const Pixels& frame, FrameDelay delay) {
    write_compressed();
    if (cut_) return false;
    const Region whole{0, 0, frame.width, frame.height};
    const Region region = taken_ == 0 ? whole : changed_region(previous_, frame);
    const RegionChange change = taken_ == 0 ? RegionChange{} : change_in(previous_, frame, region);
    const bool in_part = !(region == whole) || (change.drawn_over && change.any_unchanged);
    std::vector<std::uint8_t> control = frame_control(region, delay, change.drawn_over);
    const std::int64_t pixels = std::int64_t{region.width} * region.height;
    if (pixels > most_pixels_in_flight) {
        // After the frames in flight, in their order; encoded as it stands, not copied, where
        // every pixel changed.
        write_in_flight();
        if (cut_) return false;
        std::optional<Pixels> part;
        if (in_part) part = part_of(previous_, frame, region, change);
        encode_png(part ? *part : frame, compression_, [&](Bytes png) { write_frame(png, std::move(control)); });
    } else {
        while (encoders_.in_flight() >= most_frames_in_flight || pixels_in_flight_ + pixels > most_pixels_in_flight) {
            write(encoders_.take());
        }
        if (cut_) return false;
        encoders_.add([picture = in_part ? part_of(previous_, frame, region, change) : frame,
                       control = std::move(control), pixels, compression = compression_] {
            EncodedFrame encoded{.control = control, .pixels = pixels, .png = {}};
            encode_png(picture, compression, [&](Bytes png) { encoded.png.assign(png.begin(), png.end()); });
            return encoded;
        });
        pixels_in_flight_ += pixels;
    }
    if (taken_ == 0) {
        previous_ = frame;
    } else {  // the frames differ only within the region
        for (std::int32_t y = region.y; y < region.y + region.height; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * frame.width;
            std::copy_n(&frame.at(region.x, y), region.width, &previous_.rgba[row + region.x]);
        }
    }
    ++taken_;
    return !cut_;
}

void AnimatedPng::write_compressed() {
    while (encoders_.oldest_done()) write(encoders_.take());
}

void AnimatedPng::write_in_flight() {
    while (encoders_.in_flight() > 0) write(encoders_.take());
}

void AnimatedPng::write(const EncodedFrame& frame) {
    pixels_in_flight_ -= frame.pixels;
    if (!cut_) write_frame(frame.png, frame.control);
}

bool AnimatedPng::write_frame(std::span<const std::uint8_t> png, std::vector<std::uint8_t> control) {
    const bool first = frames_ == 0;
    // The frame's chunks: its fcTL, and its image data as the writer's IDAT chunks (the
    // first frame's, so that a viewer without animation shows it) or as fdAT chunks, each
    // with its sequence number; and the IEND that must still follow. The first frame comes
    // after the signature, the IHDR and the acTL.
    std::uint64_t frame_bytes = chunk_frame_bytes + control.size() + end_bytes;
    if (first) {
        frame_bytes += sizeof png_signature + chunk_frame_bytes + ihdr_data_bytes + chunk_frame_bytes +
                       animation_control_data_bytes;
    }
    for_each_chunk(png, [&](std::string_view type, const std::uint8_t*, std::uint32_t length) {
        if (type == "IDAT") frame_bytes += chunk_frame_bytes + (first ? 0 : sequence_number_bytes) + length;
    });
    if (file_.size() + frame_bytes > limit_bytes_) {
        if (first) {
            throw HostError("cannot record " + utf8_text(file_.path()) + ": its first frame takes " +
                            byte_size(frame_bytes) + ", more than its limit of " + byte_size(limit_bytes_));
        }
        cut_ = true;
        return false;
    }
    if (first) {
        file_.write(png_signature);
        for_each_chunk(png, [&](std::string_view type, const std::uint8_t* data, std::uint32_t length) {
            if (type == "IHDR") write_chunk(file_, type, {Bytes(data, length)});
        });
        write_chunk(file_, "acTL", {animation_control(0)});  // the count is written at the end
    }
    const std::array<std::uint8_t, 4> sequence = big_endian32(sequence_++);
    std::copy(sequence.begin(), sequence.end(), control.begin());
    write_chunk(file_, "fcTL", {control});
    for_each_chunk(png, [&](std::string_view type, const std::uint8_t* data, std::uint32_t length) {
        if (type != "IDAT") return;
        if (first) {
            write_chunk(file_, "IDAT", {Bytes(data, length)});
        } else {
            write_chunk(file_, "fdAT", {big_endian32(sequence_++), Bytes(data, length)});
        }
    });
    ++frames_;
    return true;
}

void AnimatedPng::finish() {
    failing_for_good(failed_, [&] {
        write_in_flight();
        encoders_.stop();
        if (frames_ == 0) file_.fail("an animation without frames");
        write_chunk(file_, "IEND", {});
        const std::vector<std::uint8_t> control = animation_control(static_cast<std::uint32_t>(frames_));
        file_.write_at(animation_control_data_at, control);
        file_.write_at(animation_control_data_at + control.size(), big_endian32(chunk_crc("acTL", {control})));
        file_.commit();
    });
}

}  // namespace panelhost
