// Lettering in the kit's bitmap font: capitals A to Z, digits, space and the signs - . / and
// ^ (an arrow pointing up). Glyphs are 7 font pixels tall and mostly 5 wide; a text may hold
// several lines separated by '\n'. A Lettering is a shape (shapes.h), so it is drawn with
// fill() in any paint.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "artkit/canvas.h"

namespace artkit {

enum class Align { left, centre, right };

struct TextStyle {
    int scale = 1;       // each font pixel is scale x scale canvas pixels
    int letter_gap = 1;  // blank font columns between the letters of a line
    int line_gap = 2;    // blank font rows between lines
    Align align = Align::left;
};

struct Size {
    int width_px;
    int height_px;
};

// The size of the text's block, the widest line by all lines, at the style's scale.
// Throws std::invalid_argument for a character that the font lacks, as does Lettering.
Size text_size(std::string_view text, TextStyle style = {});

class Lettering {
public:
    // The text at the style's scale, its first line's top row at `top`, each line aligned
    // on column x as the style says: its first column at x, its middle at x, or its last
    // column at x. A centred line w pixels wide begins at x - w / 2.
    Lettering(std::string_view text, int x, int top, TextStyle style = {});

    // The text's ink stretched, pixel by nearest pixel, so that it fills `box` exactly: its
    // first and last inked columns and rows are the box's edges. For lettering of a given
    // extent whatever the font's proportions.
    static Lettering fitted(std::string_view text, Rect box, TextStyle style = {});

    Rect bounds() const { return box_; }
    bool covers(int x, int y) const;

private:
    struct Ink {
        int width = 0;
        int height = 0;
        std::vector<bool> set;
        bool at(int x, int y) const { return set[static_cast<std::size_t>(y) * width + x]; }
    };
    Lettering(Ink ink, Rect box) : ink_(std::move(ink)), box_(box) {}
    static Ink render(std::string_view text, TextStyle style);
    static Ink cropped(const Ink& ink);

    Ink ink_;
    Rect box_;
};

}  // namespace artkit
