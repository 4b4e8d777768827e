/*
 * Lets an airspeed be typed into a child edit control that is hidden except while typing. begin
 * shows it over a row, filled with the viewer's airspeed. The subclass procedure turns Enter, Esc
 * and a loss of focus into a call to finish, which hides the control, sets the viewer's airspeed
 * or leaves it, reports through tell_ and calls redraw_. The control holds a pointer to this
 * object, so the object must outlive its use there and stay at its address.
 */
#include "airspeed_field.h"

#include <commctrl.h>

#include <iterator>
#include <stdexcept>
#include <utility>
#include <variant>

#include "base/text_format.h"
#include "typed_airspeed.h"
#include "wide_text.h"

namespace gaugeview {

namespace {

constexpr UINT_PTR field_subclass = 1;

}  // namespace

AirspeedField::AirspeedField(HWND owner, HFONT font, Viewer& viewer, Tell tell, std::function<void()> redraw)
    : owner_(owner), viewer_(viewer), tell_(std::move(tell)), redraw_(std::move(redraw)) {
    field_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 0, 0, owner, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (!field_) return;
    SendMessageW(field_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowSubclass(field_, &procedure, field_subclass, reinterpret_cast<DWORD_PTR>(this));
}

void AirspeedField::begin(const RECT& row) {
    if (!field_) return;
    SetWindowPos(field_, HWND_TOP, row.left, row.top, row.right - row.left, row.bottom - row.top, SWP_SHOWWINDOW);
    SetWindowTextW(field_, wide(panelhost::number(viewer_.airspeed())).c_str());
    // The range 0 to -1 selects the whole text, so the first character typed replaces the airspeed
    // shown.
    SendMessageW(field_, EM_SETSEL, 0, -1);
    SetFocus(field_);
    tell_("type an airspeed in knots: Enter applies, Esc cancels");
}

void AirspeedField::finish(bool apply, bool return_focus) {
    // Hiding the field, or giving the focus back, takes its focus: that comes here again.
    if (!(GetWindowLongW(field_, GWL_STYLE) & WS_VISIBLE)) return;
    wchar_t typed[64] = L"";
    // The buffer takes 63 characters and the terminating null; longer text is cut to that before
    // it is parsed.
    GetWindowTextW(field_, typed, static_cast<int>(std::size(typed)));
    ShowWindow(field_, SW_HIDE);
    if (return_focus) SetFocus(owner_);
    if (!apply) {
        tell_("airspeed kept");
    } else if (const auto knots = typed_airspeed(utf8(typed)); std::holds_alternative<std::string>(knots)) {
        tell_(std::get<std::string>(knots));
    } else {
        // typed_airspeed gives either a message, shown above with the airspeed left alone, or the
        // knots set here.
        viewer_.set_airspeed(std::get<double>(knots));
        tell_("airspeed " + panelhost::number(viewer_.airspeed()) + " kt");
    }
    redraw_();
}

LRESULT CALLBACK AirspeedField::procedure(HWND field, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                          DWORD_PTR self_pointer) {
    auto* self = reinterpret_cast<AirspeedField*>(self_pointer);
    try {
        switch (message) {
            case WM_KEYDOWN:
                if (wparam == VK_RETURN || wparam == VK_ESCAPE) {
                    self->finish(wparam == VK_RETURN);
                    return 0;
                }
                break;
            case WM_CHAR:
                if (wparam == '\r' || wparam == 27) return 0;  // handled at the key's press; no beep
                break;
            case WM_KILLFOCUS: self->finish(false, false); break;  // clicked elsewhere
            case WM_NCDESTROY: RemoveWindowSubclass(field, &procedure, field_subclass); break;
        }
    } catch (const std::exception& error) {
        // A C++ exception must not unwind through the Windows code that called this procedure, so
        // it ends here as a message.
        self->tell_(error.what());
        return 0;
    }
    return DefSubclassProc(field, message, wparam, lparam);
}

}  // namespace gaugeview
