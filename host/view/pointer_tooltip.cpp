/*
 * Drives one tracking tooltip control by messages, each naming the same tool by owner window and
 * id. show and hide both keep shown_ equal to the text last sent, and use it to skip messages that
 * would change nothing. Where the control could not be made, show, hide and text return early.
 */
#include "pointer_tooltip.h"

#include <iterator>

#include "wide_text.h"

namespace gaugeview {

namespace {

constexpr UINT_PTR tooltip_tool = 1;
// Where the tooltip shows, from the pointer's tip: below and to the right, clear of the cursor.
constexpr POINT tooltip_offset{16, 20};
constexpr int tooltip_width_px = 420;

}  // namespace

PointerTooltip::PointerTooltip(HWND owner) : owner_(owner) {
    INITCOMMONCONTROLSEX classes{.dwSize = sizeof classes, .dwICC = ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    control_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0,
                               0, 0, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!control_) return;
    TTTOOLINFOW added = tool();
    // With TTF_TRACK the tooltip moves and appears only when told to, and TTF_ABSOLUTE puts it
    // exactly at the position sent.
    added.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    added.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(control_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&added));
    SendMessageW(control_, TTM_SETMAXTIPWIDTH, 0, tooltip_width_px);  // lets "\n" break lines
}

TTTOOLINFOW PointerTooltip::tool() const {
    TTTOOLINFOW tool{.cbSize = sizeof tool};
    tool.hwnd = owner_;
    tool.uId = tooltip_tool;
    return tool;
}

void PointerTooltip::show(const std::string& text, POINT pointer) {
    if (!control_) return;
    if (text.empty()) {
        hide();
        return;
    }
    TTTOOLINFOW shown = tool();
    // The text is sent only when it changes, but the position below each time, since the pointer
    // also moves within one area.
    if (text != shown_) {
        shown_ = text;
        const std::wstring wide_text = wide(text);
        shown.lpszText = const_cast<wchar_t*>(wide_text.c_str());
        SendMessageW(control_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&shown));
    }
    POINT on_screen{pointer.x + tooltip_offset.x, pointer.y + tooltip_offset.y};
    ClientToScreen(owner_, &on_screen);
    SendMessageW(control_, TTM_TRACKPOSITION, 0, MAKELPARAM(on_screen.x, on_screen.y));
    SendMessageW(control_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&shown));
}

void PointerTooltip::hide() {
    // An empty shown_ means already hidden, so repeated calls send nothing.
    if (!control_ || shown_.empty()) return;
    shown_.clear();
    TTTOOLINFOW hidden = tool();
    hidden.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(control_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&hidden));
    SendMessageW(control_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&hidden));
}

std::string PointerTooltip::text() const {
    if (!control_) return "";
    // Room for 1023 characters and the terminator.
    wchar_t text[1024] = L"";
    TTTOOLINFOW read = tool();
    read.lpszText = text;
    SendMessageW(control_, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&read));
    return utf8(text);
}

}  // namespace gaugeview
