// The kit's bitmap font: capitals, digits and a few signs, 7 rows tall, most glyphs 5 columns
// wide; '#' marks ink.
#pragma once

#include <array>
#include <string_view>

namespace artkit {

inline constexpr int glyph_height_px = 7;

struct Glyph {
    char character;
    std::array<std::string_view, glyph_height_px> rows;
};

// The glyph of `character`, or nullptr if the font has none.
const Glyph* find_glyph(char character);

}  // namespace artkit
