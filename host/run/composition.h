// A window's picture composed from its backdrop (the window's background), its gauges'
// pictures each copied at its place in order, and the closed gauges' marks over them.
//
// Composed again, only what changed is painted anew: where the backdrop, the window's size,
// the gauges' places and sizes and the marks are as the last compose had them, the boxes of
// the gauges whose pictures changed get the backdrop and every gauge that meets them again,
// cut to the box; the rest of the picture is left as it is. A change to any of those, or a
// changed box that meets a mark, composes the whole picture. Either way the picture is the
// one a whole compose makes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "draw/closed_mark.h"
#include "draw/raster.h"

namespace panelhost {

// Where a picture may differ from an earlier composition of it: in these boxes alone.
struct PaintedSince {
    std::uint64_t composition = 0;  // its number (Session::composition); 0: none
    std::span<const PixelBox> boxes;
};

class Composition {
  public:
    // The window's background: its picture, of the window's size, or else a colour. The
    // same picture while it lies at the same address and the window keeps its size.
    struct Backdrop {
        const Pixels* picture = nullptr;
        Rgba colour{};
    };
    struct Layer {
        const Pixels* picture;
        std::uint64_t number;  // which picture it is: another number, other pixels
        PIXPOINT position;     // its top-left corner in the window
    };
    struct Mark {
        const ClosedMark* mark;
        PIXPOINT position;
        PIXPOINT size_px;
    };

    // Composes the picture of `size_px`, which must be what the last compose left in it.
    void compose(Pixels& picture, PIXPOINT size_px, const Backdrop& backdrop, const std::vector<Layer>& layers,
                 const std::vector<Mark>& marks);
    // The boxes the last compose painted: the whole picture, when composed whole.
    const std::vector<PixelBox>& painted() const { return painted_; }

  private:
    // What of a layer the next compose compares.
    struct Placed {
        std::uint64_t number;
        PixelBox box;
    };
    // The boxes of the layers whose pictures changed; none where the picture must be
    // composed whole.
    std::optional<std::vector<PixelBox>> changed_boxes(PIXPOINT size_px, const Backdrop& backdrop,
                                                       const std::vector<Layer>& layers,
                                                       const std::vector<Mark>& marks) const;
    void paint_backdrop(Pixels& picture, const Backdrop& backdrop, PixelBox box) const;

    bool composed_ = false;
    PIXPOINT size_px_{};
    Backdrop backdrop_;
    std::vector<Placed> placed_;
    std::vector<PixelBox> marks_;
    std::vector<PixelBox> painted_;
};

}  // namespace panelhost
