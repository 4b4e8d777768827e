// The pixel work of drawing: the preparation of the loaded images (transparency, scale,
// night dimming), done once at install so that drawing a frame is only copies, and the
// copies themselves.
#pragma once

#include <cstdint>
#include <vector>

#include "draw/scale.h"
#include "load/dib.h"
#include "host_records.h"

namespace panelhost {

// What the frame shows where no element is drawn: fully transparent black. Elsewhere alpha
// is 255: the host never blends.
inline constexpr Rgba nothing_drawn{0, 0, 0, 0};

// The largest drawing scale of a gauge on either axis, by --scale or a panel's gauge box.
inline constexpr double largest_scale = 16.0;

// The most pixels of any picture the host makes, a gauge's or a window's: what a 32-bit
// process can draw, record and write with room to spare, 8192 x 4096 or 5792 x 5792.
// Measured under Wine (bench_window_memory), a session of a window whose background is a
// picture of its size, none of it compressible, every pixel changing every frame, recorded
// and written as PNG, passed at 6144 x 6144 beside gaugeview's back buffer and at 6600 x 6600
// without; at 6600 x 6600 beside it, and at 7000 x 7000 without, it ran out of memory.
inline constexpr std::int64_t largest_picture_px = std::int64_t{8192} * 4096;

// A picture of `width` x `height` pixels showing nothing. Throws HostError for a negative
// side or more than largest_picture_px pixels.
Pixels blank_picture(std::int32_t width, std::int32_t height);

// How far from the origin a drawn position may lie, either way: far outside any picture the
// host makes, and far enough inside the int range that sums with a picture's size stay exact.
inline constexpr int farthest_position_px = 1 << 30;

// The one rule by which every fractional pixel position becomes a whole pixel: round half
// up, floor(p + 0.5), so 2.5 gives 3 and -2.5 gives -2; held within farthest_position_px
// either way (a position beyond draws nothing), and a NaN gives 0.
int pixel_position(double position_px);

// The size of `size_px` pixels drawn at `scale`, by the same rule; of a box, each side at its
// axis's scale.
int scaled_size(int size_px, double scale);
PIXPOINT scaled_size(PIXPOINT size_px, Scale scale);

// The image as an element shows it: every pixel opaque, except pure black (0, 0, 0) where
// the element has transparency. Near-black stays opaque.
Pixels with_transparency(Pixels image, bool pure_black_transparent);

// A colour as it looks at night, when what shows it is not lit: at half brightness, its
// alpha kept.
Rgba dimmed(Rgba colour);

// The image as it looks at night, when its element is not lit: every colour dimmed; what is
// not drawn stays not drawn.
Pixels dimmed(const Pixels& image);

// The image resized by nearest neighbour to scaled_size of each side: each target pixel
// takes the source pixel under its centre, so transparency stays exact. At scale 1 on both
// axes, the image itself.
Pixels scaled(Pixels image, Scale scale);

// The image stretched by the same rule to `size_px`, each axis by that size over the
// image's. Throws HostError for an empty image stretched to a size that is not.
Pixels stretched(const Pixels& image, PIXPOINT size_px);

// A point in target pixels with a fractional part: (0.5, 0.5) is the centre of pixel (0, 0).
struct PointPx {
    double x;
    double y;
};

// Draws `image` turned clockwise by `degrees` about its pixel `image_pivot`, then stretched
// by `scale` on each axis, with the centre of that pixel on `target_pivot`: turned in the
// gauge's own pixels, as the gauge is drawn before it is stretched. Each target pixel takes
// the image pixel under its centre, where that pixel is drawn.
void draw_turned(Pixels& target, const Pixels& image, PIXPOINT image_pivot, PointPx target_pivot,
                 double degrees, Scale scale);

inline bool same_point(PIXPOINT a, PIXPOINT b) { return a.x == b.x && a.y == b.y; }

// A box of pixels: the columns [left, right) of the rows [top, bottom).
struct PixelBox {
    int left;
    int top;
    int right;
    int bottom;

    bool empty() const { return left >= right || top >= bottom; }
    bool operator==(const PixelBox&) const = default;
};

// The box of `size_px` with its top-left corner at `at`.
PixelBox box_at(PIXPOINT at, PIXPOINT size_px);
// What the two boxes share; empty where they do not meet.
PixelBox overlap(PixelBox a, PixelBox b);

// Copies the image's drawn pixels (alpha not 0) with its top-left corner at `at` of the
// target, only where they fall within `within` and the target; what is not drawn leaves the
// target as it was.
void copy_drawn(Pixels& target, const Pixels& image, PIXPOINT at, PixelBox within);

// An image prepared for copying: its pixels and, per row, the runs of drawn pixels, so that
// drawing it copies those runs and looks at no pixel.
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(Pixels image);

    std::int32_t width() const { return image_.width; }
    std::int32_t height() const { return image_.height; }
    const Pixels& image() const { return image_; }

    // Copies the drawn pixels with the sprite's top-left corner at (left, top) of the
    // target; whatever falls outside the target is cut off.
    void draw(Pixels& target, int left, int top) const;

private:
    struct Run {
        int first_x;
        int end_x;  // one past the last drawn pixel
    };
    Pixels image_;
    std::vector<Run> runs_;
    std::vector<std::size_t> row_runs_;  // row y's runs are [row_runs_[y], row_runs_[y + 1])
};

}  // namespace panelhost
