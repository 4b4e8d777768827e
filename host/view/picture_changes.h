// What changed of the viewer's picture since the window last showed it: the picture kept as
// shown, compared with each new one by bands of rows, each band's changed columns boxed, so
// that a needle's sweep or a lamp's change is all the window draws and blits again.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "load/dib.h"
#include "run/composition.h"

namespace gaugeview {

class PictureChanges {
  public:
    // Rows a band of the comparison spans: a band's box holds its changed rows, from the
    // first changed column of any to the last.
    static constexpr int band_rows = 32;

    // The boxes, in the picture's pixels, where `now` differs from the picture last given;
    // the whole picture where its size changed or after forget(). `now` is then the one
    // shown. `composition` tells the pictures apart (Viewer::picture_composition): none
    // changed where it is the last one's, and they are not compared. Where `painted` tells
    // where `now` may differ from the composition last given, only there are they compared.
    std::vector<RECT> update(const panelhost::Pixels& now, std::uint64_t composition,
                             const panelhost::PaintedSince& painted = {});
    // The next update() gives the whole picture: the window drew everything anew.
    void forget() { known_ = false; }

  private:
    panelhost::Pixels shown_;
    std::uint64_t shown_composition_ = 0;
    bool known_ = false;
};

}  // namespace gaugeview
