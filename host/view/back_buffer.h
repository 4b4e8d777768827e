// The window's back buffer: one 32-bit top-down DIB section the size of the client area,
// drawn into where the frame changed (the picture copied in, the text drawn with GDI) and
// shown by blits of those boxes, so that nothing flickers.
#pragma once

#include <windows.h>

#include <cstdint>

#include "draw/raster.h"

namespace gaugeview {

class BackBuffer {
  public:
    BackBuffer();
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // Makes the buffer `size` pixels, unless it is already; its contents are then undefined.
    void resize(SIZE size);
    SIZE size() const { return size_; }
    HDC dc() const { return dc_; }

    // The picture's pixels within `box` (in its own pixels), straight alpha, over
    // `backdrop`, with the picture's top-left at the buffer's; what falls outside the
    // picture or the buffer is cut off.
    void put_picture(const panelhost::Pixels& picture, panelhost::Rgba backdrop, const RECT& box);

    // What the buffer holds at (x, y), opaque; the GDI drawing is finished first. Throws
    // std::out_of_range for a point outside it.
    panelhost::Rgba pixel(int x, int y) const;

    // Copies the buffer's `box` to the same box of `target`.
    void show(HDC target, const RECT& box) const;

  private:
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ original_bitmap_ = nullptr;
    std::uint32_t* bits_ = nullptr;  // 0x00RRGGBB, top row first
    SIZE size_{0, 0};
};

}  // namespace gaugeview
