#include "text_drawing.h"

namespace gaugeview {

namespace {

// The width `text` takes in the font selected.
int text_width(HDC dc, std::string_view text) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace

int draw_line(HDC dc, RECT box, std::string_view text, panelhost::Rgba colour, Align align) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(colour.r, colour.g, colour.b));
    // A right-aligned value is drawn unclipped: its last glyph may reach a pixel past its
    // advance, and the box's edge would cut it off; the row's margin leaves room for it.
    const UINT flags = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_END_ELLIPSIS |
                       (align == Align::right ? DT_RIGHT | DT_NOCLIP : DT_LEFT);
    DrawTextA(dc, text.data(), static_cast<int>(text.size()), &box, flags);
    return text_width(dc, text);
}

void fill_box(HDC dc, const RECT& box, panelhost::Rgba colour) {
    SetDCBrushColor(dc, RGB(colour.r, colour.g, colour.b));
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace gaugeview
