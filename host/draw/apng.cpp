#include "draw/apng.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "base/error.h"
#include "draw/output_file.h"
#include "draw/png.h"

namespace panelhost {

namespace {

constexpr std::uint8_t png_signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t read32(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

std::uint32_t crc32(std::string_view type, const std::vector<std::uint8_t>& data) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xffffffffu;
    const auto add = [&](std::uint8_t byte) { crc = table[(crc ^ byte) & 0xff] ^ (crc >> 8); };
    for (char c : type) add(static_cast<std::uint8_t>(c));
    for (std::uint8_t byte : data) add(byte);
    return crc ^ 0xffffffffu;
}

void put_chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(type, data));
}

// The chunks of a PNG file the writer made, as type and data.
template <class Visit>
void for_each_chunk(const std::vector<std::uint8_t>& png, Visit visit) {
    for (std::size_t at = sizeof png_signature; at + 12 <= png.size();) {
        const std::uint32_t length = read32(&png[at]);
        const std::string_view type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        const std::uint8_t* data = &png[at + 8];
        visit(type, data, length);
        at += 12 + length;
    }
}

struct Region {
    std::int32_t x, y, width, height;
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

// The region of `after` as a frame drawn over `before`. Where every changed pixel is opaque,
// the unchanged ones are left out (fully transparent, drawn over what is there), which
// compresses to almost nothing; otherwise the region replaces what is there, pixel for pixel.
Pixels region_of(const Pixels& before, const Pixels& after, const Region& region, bool& drawn_over) {
    drawn_over = true;
    for (std::int32_t y = region.y; y < region.y + region.height && drawn_over; ++y) {
        for (std::int32_t x = region.x; x < region.x + region.width; ++x) {
            if (after.at(x, y).a != 255 && !(after.at(x, y) == before.at(x, y))) drawn_over = false;
        }
    }
    Pixels part = blank_picture(region.width, region.height);
    for (std::int32_t y = 0; y < region.height; ++y) {
        for (std::int32_t x = 0; x < region.width; ++x) {
            const Rgba& now = after.at(region.x + x, region.y + y);
            if (!drawn_over || !(now == before.at(region.x + x, region.y + y))) {
                part.rgba[static_cast<std::size_t>(y) * region.width + x] = now;
            }
        }
    }
    return part;
}

}  // namespace

void AnimatedPng::add_frame(const Pixels& frame, FrameDelay delay) {
    // previous_ holds the last frame, and with it the size of every frame; the first sets it.
    if (!frames_.empty() && (frame.width != previous_.width || frame.height != previous_.height)) {
        throw HostError("an animation frame of " + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
                        " pixels among frames of " + std::to_string(previous_.width) + " x " +
                        std::to_string(previous_.height));
    }
    const bool first = frames_.empty();
    const Region region = first ? Region{0, 0, frame.width, frame.height} : changed_region(previous_, frame);
    Frame compressed{.delay = delay, .x = region.x, .y = region.y, .width = region.width, .height = region.height};
    bool drawn_over = false;
    for_each_chunk(png_bytes(first ? frame : region_of(previous_, frame, region, drawn_over), Compression::fast),
                   [&](std::string_view type, const std::uint8_t* data, std::uint32_t length) {
                       if (type == "IHDR" && frames_.empty()) header_.assign(data, data + length);
                       if (type == "IDAT") compressed.image_data.insert(compressed.image_data.end(), data, data + length);
                   });
    compressed.drawn_over = drawn_over;
    previous_ = frame;
    frames_.push_back(std::move(compressed));
}

std::vector<std::uint8_t> AnimatedPng::bytes() const {
    if (frames_.empty()) throw HostError("an animation without frames");
    std::vector<std::uint8_t> out(std::begin(png_signature), std::end(png_signature));
    put_chunk(out, "IHDR", header_);
    std::vector<std::uint8_t> control;
    put32(control, static_cast<std::uint32_t>(frames_.size()));
    put32(control, 0);  // plays: for ever
    put_chunk(out, "acTL", control);
    // fcTL and fdAT chunks share one sequence; the first frame's data is the ordinary IDAT,
    // so that a viewer without animation shows the first frame.
    std::uint32_t sequence = 0;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const Frame& frame = frames_[i];
        std::vector<std::uint8_t> frame_control;
        put32(frame_control, sequence++);
        put32(frame_control, static_cast<std::uint32_t>(frame.width));
        put32(frame_control, static_cast<std::uint32_t>(frame.height));
        put32(frame_control, static_cast<std::uint32_t>(frame.x));
        put32(frame_control, static_cast<std::uint32_t>(frame.y));
        put16(frame_control, frame.delay.numerator);
        put16(frame_control, frame.delay.denominator);
        frame_control.push_back(0);  // dispose: none, the next frame is drawn over this one
        frame_control.push_back(frame.drawn_over ? 1 : 0);  // blend: over what is there, or source
        put_chunk(out, "fcTL", frame_control);
        if (i == 0) {
            put_chunk(out, "IDAT", frame.image_data);
            continue;
        }
        std::vector<std::uint8_t> frame_data;
        put32(frame_data, sequence++);
        frame_data.insert(frame_data.end(), frame.image_data.begin(), frame.image_data.end());
        put_chunk(out, "fdAT", frame_data);
    }
    put_chunk(out, "IEND", {});
    return out;
}

void AnimatedPng::write(const std::string& path) const { write_output_file(path, bytes(), "animated PNG file"); }

}  // namespace panelhost
