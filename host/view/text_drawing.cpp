#include "text_drawing.h"

#include <algorithm>

namespace gaugeview {

namespace {

// How many of the first characters of `text` fit in `width_px`; at least one, so that a line
// too narrow for any still moves on (none for no text).
std::size_t fitting_characters(HDC dc, std::string_view text, int width_px) {
    INT fit = 0;
    SIZE size{};
    GetTextExtentExPointA(dc, text.data(), static_cast<int>(text.size()), width_px, &fit, nullptr, &size);
    return std::min(std::max<std::size_t>(static_cast<std::size_t>(std::max(fit, 0)), 1), text.size());
}

}  // namespace

int text_width(HDC dc, std::string_view text) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

std::vector<std::string> wrapped(HDC dc, std::string_view text, int width_px) {
    std::vector<std::string> lines;
    while (true) {
        const std::size_t fit = fitting_characters(dc, text, width_px);
        if (fit >= text.size()) break;
        // At the last space that leaves the line within the width, a space just past it too;
        // a word too wide for a line of its own is broken where the width ends.
        const std::size_t space = text.rfind(' ', fit);
        const bool at_space = space != std::string_view::npos && space > 0;
        const std::size_t end = at_space ? space : fit;
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(at_space ? end + 1 : end);
    }
    lines.emplace_back(text);
    return lines;
}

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
