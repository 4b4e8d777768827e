#include "cursors.h"

#include <array>
#include <cstdint>

namespace gaugeview {

namespace {

constexpr int cursor_px = 32;

// The arrow pointing down, on the cursor's grid, about the line between columns 15 and 16:
// a shaft, then a head whose sides run at 45 degrees to a tip two pixels wide.
constexpr int shaft_left = 13, shaft_right = 18, shaft_top = 2, head_top = 16, tip_y = 29;
constexpr POINT down_tip{15, tip_y};

bool inside_down_arrow(int x, int y) {
    if (y >= shaft_top && y < head_top) return x >= shaft_left && x <= shaft_right;
    if (y < head_top || y > tip_y) return false;
    const int spread = tip_y - y;
    return x >= down_tip.x - spread && x <= down_tip.x + 1 + spread;
}

enum class Direction { down, left, right };

// The down arrow turned to point the way asked: the grid point (x, y) of the turned arrow
// is the down arrow's point where it comes from.
bool inside_arrow(Direction direction, int x, int y) {
    switch (direction) {
        case Direction::down: return inside_down_arrow(x, y);
        case Direction::right: return inside_down_arrow(y, x);
        case Direction::left: return inside_down_arrow(y, cursor_px - 1 - x);
    }
    return false;
}

POINT hot_spot(Direction direction) {
    switch (direction) {
        case Direction::down: return down_tip;
        case Direction::right: return {down_tip.y, down_tip.x};
        case Direction::left: return {cursor_px - 1 - down_tip.y, down_tip.x};
    }
    return down_tip;
}

// A white arrow with a black edge, as the system's arrows are drawn. In the masks' terms,
// AND 1 keeps the screen; AND 0 with XOR 0 is black, with XOR 1 white. Rows are 32 bits,
// the most significant bit of each byte first.
HCURSOR make_arrow(Direction direction) {
    std::array<std::uint8_t, cursor_px * cursor_px / 8> and_mask, xor_mask{};
    and_mask.fill(0xff);
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < cursor_px && y < cursor_px && inside_arrow(direction, x, y);
    };
    for (int y = 0; y < cursor_px; ++y) {
        for (int x = 0; x < cursor_px; ++x) {
            if (!inside(x, y)) continue;
            const std::size_t byte = (y * cursor_px + x) / 8;
            const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            and_mask[byte] &= static_cast<std::uint8_t>(~bit);
            const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (!edge) xor_mask[byte] |= bit;
        }
    }
    const POINT hot = hot_spot(direction);
    return CreateCursor(GetModuleHandleW(nullptr), hot.x, hot.y, cursor_px, cursor_px, and_mask.data(),
                        xor_mask.data());
}

HCURSOR system_cursor(LPCSTR name) { return LoadCursorA(nullptr, name); }

}  // namespace

HCURSOR cursor_for(Cursor cursor) {
    // Made once, when first shown, and kept for the program's life.
    static const HCURSOR down = make_arrow(Direction::down);
    static const HCURSOR left = make_arrow(Direction::left);
    static const HCURSOR right = make_arrow(Direction::right);
    switch (cursor) {
        case Cursor::up_arrow: return system_cursor(IDC_UPARROW);
        case Cursor::down_arrow: return down;
        case Cursor::left_arrow: return left;
        case Cursor::right_arrow: return right;
        case Cursor::hand: return system_cursor(IDC_HAND);
        case Cursor::crosshair: return system_cursor(IDC_CROSS);
        case Cursor::none:
        case Cursor::normal: break;
    }
    return system_cursor(IDC_ARROW);
}

HCURSOR cursor_for(std::optional<Grip> grip) {
    if (!grip) return system_cursor(IDC_ARROW);
    if (grip->body()) return system_cursor(IDC_SIZEALL);
    if (grip->vertical == 0) return system_cursor(IDC_SIZEWE);
    if (grip->horizontal == 0) return system_cursor(IDC_SIZENS);
    // The top-left and bottom-right corners size along the falling diagonal.
    return system_cursor(grip->horizontal == grip->vertical ? IDC_SIZENWSE : IDC_SIZENESW);
}

}  // namespace gaugeview
