/*
 * Builds a text as a grid of ink in font pixels and answers, for a canvas pixel, whether ink lies
 * there. The text is split into lines and measured, a grid of that size is allocated, and the
 * glyphs are stamped into it. Scale is not applied to the grid: the box holds the size on the
 * canvas, and covers() maps a pixel back to the grid. Fitted lettering takes the same path with
 * the blank margins cut off and a box chosen by the caller.
 */
#include "artkit/lettering.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "glyphs.h"

namespace artkit {
namespace {

// There is always at least one line: an empty text gives one empty line, and "A\n" gives "A" and
// an empty line that still takes up height.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // On the last line end is npos, and substr() cuts the oversized count down to what
        // remains.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

const Glyph& glyph_of(char character) {
    if (const Glyph* glyph = find_glyph(character)) return *glyph;
    throw std::invalid_argument(std::string("the font has no glyph for '") + character + "'");
}

// Width of a line in font pixels.
int line_width(std::string_view line, int letter_gap) {
    int width = 0;
    for (char c : line) width += static_cast<int>(glyph_of(c).rows[0].size()) + letter_gap;
    // Each letter added a gap, so the one after the last letter is taken off: two 5-wide letters
    // with gap 1 give 12 - 1 = 11. An empty line has no gap to remove.
    return line.empty() ? 0 : width - letter_gap;
}

// Size of a block in font pixels.
Size block_size(const std::vector<std::string_view>& lines, TextStyle style) {
    int width = 0;
    for (std::string_view line : lines) width = std::max(width, line_width(line, style.letter_gap));
    const int count = static_cast<int>(lines.size());
    // Gaps lie only between lines: two lines with gap 2 make 14 + 2 = 16 rows.
    return {width, count * glyph_height_px + (count - 1) * style.line_gap};
}

// With x = 10 and width 5 the first column is 10 for left, 8 for centre and 6 for right, where
// columns 6 to 10 end on x.
int aligned_left(int x, int width, Align align) {
    switch (align) {
    case Align::left: return x;
    case Align::centre: return x - width / 2;
    case Align::right: return x - width + 1;
    }
    return x;
}

}  // namespace

Size text_size(std::string_view text, TextStyle style) {
    const Size size = block_size(lines_of(text), style);
    return {size.width_px * style.scale, size.height_px * style.scale};
}

Lettering::Ink Lettering::render(std::string_view text, TextStyle style) {
    const std::vector<std::string_view> lines = lines_of(text);
    const Size size = block_size(lines, style);
    Ink ink{size.width_px, size.height_px,
            std::vector<bool>(static_cast<std::size_t>(size.width_px) * size.height_px)};
    int top = 0;
    for (std::string_view line : lines) {
        // Lines line up inside the block as the block lines up on its anchor.
        int left = aligned_left(0, line_width(line, style.letter_gap), style.align) -
                   aligned_left(0, size.width_px, style.align);
        for (char c : line) {
            const Glyph& glyph = glyph_of(c);
            for (int row = 0; row < glyph_height_px; ++row)
                for (std::size_t column = 0; column < glyph.rows[row].size(); ++column)
                    if (glyph.rows[row][column] == '#')
                        ink.set[static_cast<std::size_t>(top + row) * ink.width + left + column] = true;
            left += static_cast<int>(glyph.rows[0].size()) + style.letter_gap;
        }
        top += glyph_height_px + style.line_gap;
    }
    return ink;
}

Lettering::Ink Lettering::cropped(const Ink& ink) {
    // The limits start inside out, so the first inked pixel sets all four, and right stays -1 if
    // there is none.
    int left = ink.width, right = -1, top = ink.height, bottom = -1;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            if (ink.at(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) throw std::invalid_argument("a fitted text needs some ink");
    Ink crop{right - left + 1, bottom - top + 1, {}};
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) crop.set.push_back(ink.at(x, y));
    return crop;
}

Lettering::Lettering(std::string_view text, int x, int top, TextStyle style)
    : ink_(render(text, style)) {
    if (style.scale < 1) throw std::invalid_argument("a text scale must be 1 or more");
    const int width_px = ink_.width * style.scale;
    // Alignment uses the scaled width, since x is a canvas column.
    box_ = box_at(aligned_left(x, width_px, style.align), top, width_px, ink_.height * style.scale);
}

// The scale in the style has no effect here, because the box alone sets the size; gaps and
// alignment still shape the ink before it is stretched.
Lettering Lettering::fitted(std::string_view text, Rect box, TextStyle style) {
    if (box.empty()) throw std::invalid_argument("a fitted text needs a box to fill");
    return Lettering(cropped(render(text, style)), box);
}

// The box test must come first: it keeps the grid index in range and, for an empty text with its
// zero-width box, prevents a division by zero. Ink 5 wide in a box 12 wide maps offset 11 to 55 /
// 12 = 4, the last ink column.
bool Lettering::covers(int x, int y) const {
    // The box maps onto the ink's grid; at an integer scale this is division by the scale.
    return box_.covers(x, y) && ink_.at((x - box_.left) * ink_.width / box_.width_px(),
                                        (y - box_.top) * ink_.height / box_.height_px());
}

}  // namespace artkit
