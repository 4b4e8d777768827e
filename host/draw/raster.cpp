#include "draw/raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>

#include "base/error.h"
#include "whole_numbers.h"

namespace panelhost {

namespace {
Rgba* row(Pixels& picture, int y) { return picture.rgba.data() + static_cast<std::size_t>(y) * picture.width; }
const Rgba* row(const Pixels& picture, int y) {
    return picture.rgba.data() + static_cast<std::size_t>(y) * picture.width;
}
// Copies a run of pixels. A sprite's runs are short, mostly a few dozen pixels, and a call
// of the C runtime's memcpy costs more than such a copy: this copies four pixels per move
// inline, and stays a loop (the compiler would otherwise turn it back into that call).
[[gnu::optimize("no-tree-loop-distribute-patterns")]] void copy_run(Rgba* to, const Rgba* from, int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) __builtin_memcpy(to + i, from + i, 4 * sizeof(Rgba));
    for (; i < count; ++i) to[i] = from[i];
}

}  // namespace

Pixels blank_picture(std::int32_t width, std::int32_t height) {
    // The product is taken in 64 bits: 65536 x 65536 would overflow 32 bits and could slip past
    // the limit.
    if (width < 0 || height < 0 || std::int64_t{width} * height > largest_picture_px) {
        throw HostError("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels: more than the host draws (" + std::to_string(largest_picture_px >> 20) + " megapixels)");
    }
    return {.width = width, .height = height,
            .rgba = decltype(Pixels::rgba)(static_cast<std::size_t>(width) * height, nothing_drawn)};
}

int pixel_position(double position_px) {
    // std::round would not do here: it takes halves away from zero, so -2.5 would give -3.
    return frame::truncate_within(std::floor(position_px + 0.5), -farthest_position_px, farthest_position_px);
}

int scaled_size(int size_px, double scale) { return pixel_position(size_px * scale); }

PIXPOINT scaled_size(PIXPOINT size_px, Scale scale) {
    return {scaled_size(size_px.x, scale.x), scaled_size(size_px.y, scale.y)};
}

Pixels with_transparency(Pixels image, bool pure_black_transparent) {
    for (Rgba& pixel : image.rgba) {
        const bool pure_black = pixel.r == 0 && pixel.g == 0 && pixel.b == 0;
        // Whatever alpha the image came with is overwritten.
        pixel.a = pure_black_transparent && pure_black ? 0 : 255;
    }
    return image;
}

Rgba dimmed(Rgba colour) {
    // Halving rounds down, so 255 gives 127 and 1 gives 0. A near-black pixel can thus become pure
    // black, so transparency has to be settled before dimming; the kept alpha then holds it
    // opaque.
    return {.r = static_cast<std::uint8_t>(colour.r / 2),
            .g = static_cast<std::uint8_t>(colour.g / 2),
            .b = static_cast<std::uint8_t>(colour.b / 2),
            .a = colour.a};
}

Pixels dimmed(const Pixels& image) {
    Pixels night = image;
    for (Rgba& pixel : night.rgba) pixel = dimmed(pixel);
    return night;
}

namespace {

// The image resized to `size_px` by nearest neighbour at `scale`: each target pixel takes the
// source pixel under its centre.
Pixels resized(const Pixels& image, PIXPOINT size_px, Scale scale) {
    Pixels target = blank_picture(size_px.x, size_px.y);
    // The source column or row under a target pixel's centre.
    auto source_index = [](int target_index, double axis_scale, int source_size) {
        return frame::truncate_within(std::floor((target_index + 0.5) / axis_scale), 0, source_size - 1);
    };
    std::vector<int> source_x(target.width);
    for (int x = 0; x < target.width; ++x) source_x[x] = source_index(x, scale.x, image.width);
    for (int y = 0; y < target.height; ++y) {
        const Rgba* source_row = row(image, source_index(y, scale.y, image.height));
        Rgba* target_row = row(target, y);
        for (int x = 0; x < target.width; ++x) target_row[x] = source_row[source_x[x]];
    }
    return target;
}

}  // namespace

Pixels scaled(Pixels image, Scale scale) {
    if (scale == Scale(1.0)) return image;
    return resized(image, scaled_size(PIXPOINT{image.width, image.height}, scale), scale);
}

Pixels stretched(const Pixels& image, PIXPOINT size_px) {
    if (size_px.x == image.width && size_px.y == image.height) return image;
    if (image.rgba.empty() && size_px.x > 0 && size_px.y > 0) {
        throw HostError("an empty picture cannot be stretched to " + std::to_string(size_px.x) + " x " +
                        std::to_string(size_px.y) + " pixels");
    }
    return resized(image, size_px, {double(size_px.x) / image.width, double(size_px.y) / image.height});
}

void draw_turned(Pixels& target, const Pixels& image, PIXPOINT image_pivot, PointPx target_pivot,
                 double degrees, Scale scale) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const double cos_a = std::cos(radians);
    const double sin_a = std::sin(radians);
    const PointPx pivot_in_image{image_pivot.x + 0.5, image_pivot.y + 0.5};

    // The target box that the turned image can reach: its four corners turned, then
    // stretched.
    double left = target.width, right = 0.0, top = target.height, bottom = 0.0;
    for (const PointPx corner : {PointPx{0, 0}, PointPx{double(image.width), 0}, PointPx{0, double(image.height)},
                                 PointPx{double(image.width), double(image.height)}}) {
        const double ux = corner.x - pivot_in_image.x;
        const double uy = corner.y - pivot_in_image.y;
        const double x = target_pivot.x + (ux * scale.x) * cos_a - (uy * scale.x) * sin_a;
        const double y = target_pivot.y + (ux * scale.y) * sin_a + (uy * scale.y) * cos_a;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // Held within the target: a pivot far outside it, or a NaN angle, reaches no pixel.
    const int first_x = frame::truncate_within(std::floor(left), 0, target.width);
    const int end_x = frame::truncate_within(std::ceil(right), 0, target.width);
    const int first_y = frame::truncate_within(std::floor(top), 0, target.height);
    const int end_y = frame::truncate_within(std::ceil(bottom), 0, target.height);

    // A target pixel's offset from the pivot, unstretched and turned back, is its image
    // pixel's. Unstretched as its row offset times x scale over y scale, then the whole over
    // the x scale: at one scale on both axes, the offset over that scale alone.
    const double x_over_y = scale.x / scale.y;
    // One pixel right in the target is this far in the image.
    const double step_x = cos_a / scale.x;
    const double step_y = -sin_a / scale.x;
    for (int y = first_y; y < end_y; ++y) {
        const double vx = first_x + 0.5 - target_pivot.x;
        const double vy = (y + 0.5 - target_pivot.y) * x_over_y;
        const double sx0 = pivot_in_image.x + (vx * cos_a + vy * sin_a) / scale.x;
        const double sy0 = pivot_in_image.y + (vy * cos_a - vx * sin_a) / scale.x;
        // The steps k along the row at which the image position lies inside the image.
        double k_low = 0.0, k_high = end_x - first_x;
        auto within = [&](double start, double step, double size) {
            if (step == 0.0) {
                if (start < 0.0 || start >= size) k_high = -1.0;
                return;
            }
            const double k0 = (0.0 - start) / step, k1 = (size - start) / step;
            k_low = std::max(k_low, std::min(k0, k1));
            k_high = std::min(k_high, std::max(k0, k1));
        };
        within(sx0, step_x, image.width);
        within(sy0, step_y, image.height);
        if (k_high < k_low) continue;
        // One pixel of margin each way; the test in the loop decides at the edges.
        const int first_k = frame::truncate_within(std::floor(k_low) - 1, 0, end_x - first_x);
        const int end_k = frame::truncate_within(std::ceil(k_high) + 1, 0, end_x - first_x);
        Rgba* target_row = row(target, y);
        for (int k = first_k; k < end_k; ++k) {
            const double sx = sx0 + k * step_x;
            const double sy = sy0 + k * step_y;
            if (sx < 0.0 || sy < 0.0 || sx >= image.width || sy >= image.height) continue;
            const Rgba pixel = image.at(static_cast<int>(sx), static_cast<int>(sy));
            if (pixel.a != 0) target_row[first_x + k] = pixel;
        }
    }
}

PixelBox box_at(PIXPOINT at, PIXPOINT size_px) { return {at.x, at.y, at.x + size_px.x, at.y + size_px.y}; }

PixelBox overlap(PixelBox a, PixelBox b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

void copy_drawn(Pixels& target, const Pixels& image, PIXPOINT at, PixelBox within) {
    const PixelBox box =
        overlap(overlap(within, {0, 0, target.width, target.height}), box_at(at, {image.width, image.height}));
    if (box.empty()) return;
    static_assert(sizeof(Rgba) == sizeof(std::uint32_t) && offsetof(Rgba, a) == 3);
    for (int y = box.top; y < box.bottom; ++y) {
        const Rgba* from = row(image, y - at.y) + (box.left - at.x);
        Rgba* to = row(target, y) + box.left;
        // Chosen by a mask rather than a branch, so that the loop is done four pixels at a
        // time: a gauge's picture is mostly drawn, with few long runs left out.
        for (int x = 0; x < box.right - box.left; ++x) {
            std::uint32_t drawn, shown;
            std::memcpy(&drawn, from + x, sizeof drawn);
            std::memcpy(&shown, to + x, sizeof shown);
            const std::uint32_t keep = (drawn >> 24) != 0 ? ~0u : 0u;  // alpha, the top byte
            const std::uint32_t result = (drawn & keep) | (shown & ~keep);
            std::memcpy(to + x, &result, sizeof result);
        }
    }
}

Sprite::Sprite(Pixels image) : image_(std::move(image)) {
    row_runs_.reserve(static_cast<std::size_t>(image_.height) + 1);
    for (int y = 0; y < image_.height; ++y) {
        // A row without drawn pixels adds no run, so its start equals the next row's and draw
        // skips it.
        row_runs_.push_back(runs_.size());
        const Rgba* pixels = row(image_, y);
        int x = 0;
        while (x < image_.width) {
            while (x < image_.width && pixels[x].a == 0) ++x;
            const int first = x;
            while (x < image_.width && pixels[x].a != 0) ++x;
            // Alphas 0, 255, 255, 0, 255 give the runs [1, 3) and [4, 5).
            if (x > first) runs_.push_back({first, x});
        }
    }
    // A closing entry, so that draw can read row_runs_[y + 1] for the last row too.
    row_runs_.push_back(runs_.size());
}

void Sprite::draw(Pixels& target, int left, int top) const {
    // With top at -3 the first three rows lie above the target and are skipped. The sums rely on
    // left and top staying within farthest_position_px.
    const int first_row = std::max(0, -top);
    const int end_row = std::min(image_.height, target.height - top);
    for (int y = first_row; y < end_row; ++y) {
        Rgba* target_row = row(target, y + top);
        const Rgba* source_row = row(image_, y);
        for (std::size_t i = row_runs_[y]; i < row_runs_[y + 1]; ++i) {
            // Clipped in sprite columns: with left -4 and a target 5 wide, the run [2, 10) becomes
            // [4, 9) and lands on columns 0 to 4.
            const int first = std::max(runs_[i].first_x, -left);
            const int end = std::min(runs_[i].end_x, target.width - left);
            // A run wholly outside the target ends up with end at or before first and is skipped.
            if (end > first) copy_run(target_row + first + left, source_row + first, end - first);
        }
    }
}

}  // namespace panelhost
