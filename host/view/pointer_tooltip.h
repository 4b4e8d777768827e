// The pointer's tooltip: a tracking tooltip control that stands just below and to the right
// of the pointer and shows the text of the area under it, one item a line.
#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <string>

namespace gaugeview {

class PointerTooltip {
  public:
    // Makes the control for the owner window; where Windows makes none, nothing is shown.
    explicit PointerTooltip(HWND owner);
    PointerTooltip(const PointerTooltip&) = delete;
    PointerTooltip& operator=(const PointerTooltip&) = delete;

    // Shows `text` beside the owner's client point `pointer`; empty text hides the tooltip.
    void show(const std::string& text, POINT pointer);
    void hide();
    // The text the control holds, read back from it; empty: none shown.
    std::string text() const;

  private:
    TTTOOLINFOW tool() const;

    HWND owner_;
    HWND control_ = nullptr;  // destroyed with its owner
    std::string shown_;
};

}  // namespace gaugeview
