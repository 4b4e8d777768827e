// What changed of the viewer's picture since the window last showed it: the picture kept as
// shown, compared with each new one by bands of rows, each band's changed columns boxed, so
// that a needle's sweep or a lamp's change is all the window draws and blits again.
#pragma once

#include <windows.h>

#include <vector>

#include "load/dib.h"

namespace gaugeview {

class PictureChanges {
  public:
    // Rows a band of the comparison spans: a band's box holds its changed rows, from the
    // first changed column of any to the last.
    static constexpr int band_rows = 32;

    // The boxes, in the picture's pixels, where `now` differs from the picture last given;
    // the whole picture where its size changed or after forget(). `now` is then the one
    // shown.
    std::vector<RECT> update(const panelhost::Pixels& now);
    // The next update() gives the whole picture: the window drew everything anew.
    void forget() { known_ = false; }

  private:
    panelhost::Pixels shown_;
    bool known_ = false;
};

}  // namespace gaugeview
