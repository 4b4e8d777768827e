// A picture of RGB pixels, addressed in integer pixel coordinates: origin at the top-left
// corner, x to the right, y downwards. A new canvas is all black, the colour the host treats
// as transparent, so whatever is not drawn is not shown.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

namespace artkit {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    auto operator<=>(const Rgb&) const = default;
};

inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb white{255, 255, 255};

// The colour a fraction `t` (0 to 1) of the way from `from` to `to`, rounded per channel.
Rgb mix(Rgb from, Rgb to, double t);

// A pixel box given by its first and last column and row, both included.
struct Rect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    int width_px() const { return right - left + 1; }
    int height_px() const { return bottom - top + 1; }
    bool empty() const { return right < left || bottom < top; }

    // As a shape (see shapes.h): it covers exactly its own pixels.
    Rect bounds() const { return *this; }
    bool covers(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The box `width_px` x `height_px` whose top-left pixel is (left, top).
constexpr Rect box_at(int left, int top, int width_px, int height_px) {
    return {left, top, left + width_px - 1, top + height_px - 1};
}

class Canvas {
public:
    Canvas(int width_px, int height_px);

    int width_px() const { return width_px_; }
    int height_px() const { return height_px_; }
    Rect bounds() const { return box_at(0, 0, width_px_, height_px_); }
    bool contains(int x, int y) const { return bounds().covers(x, y); }

    // Reading outside the canvas is a fault of the caller and throws std::out_of_range.
    Rgb at(int x, int y) const;
    // Drawing outside the canvas is clipped: shapes may reach beyond its edges.
    void set(int x, int y, Rgb colour);

private:
    int width_px_;
    int height_px_;
    std::vector<Rgb> pixels_;
};

// Copies every pixel of `picture`, black ones included, with its top-left corner at
// (left, top) of `onto`, clipped to `onto`.
void paste(Canvas& onto, const Canvas& picture, int left, int top);

}  // namespace artkit
