/*
 * Holds a window's picture in a 32-bit bitmap that the code writes as plain memory and GDI copies
 * to the screen. resize makes the bitmap and must come before the first put_picture, which writes
 * pixels through bits_; show then copies a box from the device context that has the same bitmap
 * selected. Direct access to the memory is preceded by GdiFlush, since GDI may still have batched
 * drawing to do.
 */
#include "back_buffer.h"

#include <algorithm>
#include <stdexcept>

namespace gaugeview {

namespace {

std::uint32_t bgrx(panelhost::Rgba colour) {
    return static_cast<std::uint32_t>(colour.r) << 16 | static_cast<std::uint32_t>(colour.g) << 8 | colour.b;
}

// A channel of `over` laid over one of `under` with `over`'s straight alpha.
std::uint32_t blend(std::uint32_t over, std::uint32_t under, std::uint32_t alpha) {
    // Adding 127 rounds to the nearest value: 200 over 100 at alpha 130 is 38500 / 255, about
    // 150.98, and gives 151 where plain division gives 150.
    return (over * alpha + under * (255 - alpha) + 127) / 255;
}

}  // namespace

BackBuffer::BackBuffer() : dc_(CreateCompatibleDC(nullptr)) {
    if (!dc_) throw std::runtime_error("no memory device context for the back buffer");
}

BackBuffer::~BackBuffer() {
    // A bitmap cannot be deleted while selected, so the context's first one goes back in, and
    // SelectObject returns ours for deletion.
    if (bitmap_) DeleteObject(SelectObject(dc_, original_bitmap_));
    DeleteDC(dc_);
}

void BackBuffer::resize(SIZE size) {
    // A window can have an empty client area, for which no bitmap can be made; one pixel is the
    // least.
    size.cx = std::max(1L, size.cx);
    size.cy = std::max(1L, size.cy);
    if (bitmap_ && size.cx == size_.cx && size.cy == size_.cy) return;
    BITMAPINFO info{};
    // The negative height puts the top row first, so pixel (x, y) is at y * width + x; rows of
    // 32-bit pixels need no padding.
    info.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER), .biWidth = size.cx, .biHeight = -size.cy, .biPlanes = 1,
                      .biBitCount = 32, .biCompression = BI_RGB};
    void* bits = nullptr;
    // The new bitmap is made before the old one is let go, so a failure leaves the buffer as it
    // was.
    HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) throw std::runtime_error("no memory for a back buffer of the window's size");
    HGDIOBJ previous = SelectObject(dc_, bitmap);
    if (bitmap_) {
        DeleteObject(previous);
    } else {
        original_bitmap_ = previous;
    }
    bitmap_ = bitmap;
    bits_ = static_cast<std::uint32_t*>(bits);
    size_ = size;
}

void BackBuffer::put_picture(const panelhost::Pixels& picture, panelhost::Rgba backdrop, const RECT& box) {
    GdiFlush();
    // The box is clipped to both picture and buffer: from -5 to 50, with a picture 40 wide and a
    // buffer 30 wide, it covers columns 0 to 29.
    const int left = std::max<int>(box.left, 0), top = std::max<int>(box.top, 0);
    const int right = std::min<int>({box.right, picture.width, size_.cx});
    const int bottom = std::min<int>({box.bottom, picture.height, size_.cy});
    for (int y = top; y < bottom; ++y) {
        const panelhost::Rgba* from = &picture.rgba[static_cast<std::size_t>(y) * picture.width];
        std::uint32_t* to = bits_ + static_cast<std::size_t>(y) * size_.cx;
        // Every pixel as if opaque, in a loop the compiler makes vector code of; then the
        // few that are not, laid over the backdrop.
        for (int x = left; x < right; ++x) to[x] = bgrx(from[x]);
        for (int x = left; x < right; ++x) {
            const panelhost::Rgba p = from[x];
            if (p.a == 255) continue;
            to[x] = blend(p.r, backdrop.r, p.a) << 16 | blend(p.g, backdrop.g, p.a) << 8 | blend(p.b, backdrop.b, p.a);
        }
    }
}

panelhost::Rgba BackBuffer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= size_.cx || y >= size_.cy) throw std::out_of_range("a point outside the back buffer");
    GdiFlush();
    const std::uint32_t p = bits_[static_cast<std::size_t>(y) * size_.cx + x];
    // The fourth byte in the buffer carries no alpha, so the colour is returned as opaque.
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p), 255};
}

void BackBuffer::show(HDC target, const RECT& box) const {
    BitBlt(target, box.left, box.top, box.right - box.left, box.bottom - box.top, dc_, box.left, box.top, SRCCOPY);
}

}  // namespace gaugeview
