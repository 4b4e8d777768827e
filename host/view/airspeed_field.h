// The side panel's field for typing an airspeed: an edit control over the panel's first row,
// shown while the designer types; Enter applies the airspeed typed, Esc and a click
// elsewhere keep the one there was.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "viewer.h"

namespace gaugeview {

class AirspeedField {
  public:
    // What the field says on the status line.
    using Tell = std::function<void(const std::string& message)>;

    // Makes the hidden control in `owner` with the font; where Windows makes none, typing
    // does nothing. `redraw` draws the window once an airspeed is applied or kept.
    AirspeedField(HWND owner, HFONT font, Viewer& viewer, Tell tell, std::function<void()> redraw);
    AirspeedField(const AirspeedField&) = delete;
    AirspeedField& operator=(const AirspeedField&) = delete;

    // Shows the field over `row`, in the owner's client area, holding the airspeed now,
    // selected, with the focus.
    void begin(const RECT& row);
    HWND handle() const { return field_; }  // visible while typing

  private:
    static LRESULT CALLBACK procedure(HWND field, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                      DWORD_PTR self);
    // Hides the field, the airspeed typed applied where `apply`; the focus back to the owner
    // where `return_focus` (not where another window took it).
    void finish(bool apply, bool return_focus = true);

    HWND owner_;
    HWND field_ = nullptr;  // destroyed with its owner
    Viewer& viewer_;
    Tell tell_;
    std::function<void()> redraw_;
};

}  // namespace gaugeview
