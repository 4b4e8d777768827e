// Text drawn with GDI into a box: the string element's picture, from the element's own font
// face, weight, character set, DrawText flags and colours, and the host's own words (the
// name in a closed gauge's mark).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "host_records.h"
#include "draw/lit.h"
#include "draw/raster.h"

namespace panelhost {

// What a box's text is drawn with.
struct TextLook {
    PIXPOINT box_px;  // the drawn box
    std::int32_t font_height_px;  // the font's cell height
    // How much wider the font's characters are than the face's own at that height: 1 for
    // the face's own proportions.
    double font_widening;
    std::string_view font_face;  // at most 31 characters are read
    std::int32_t font_weight;
    std::uint8_t char_set;
    std::uint32_t draw_text_flags;
    std::uint32_t text_colour;        // GDI's colour words, 0x00bbggrr
    std::uint32_t background_colour;
    bool pure_black_transparent;
    bool bright;  // drawn by night as by day
};

class TextBox {
public:
    // Makes the font, the box-sized drawing surface and the background brush once. Throws
    // HostError when one of them cannot be made.
    explicit TextBox(const TextLook& look);
    // The string element's box at `scale`, its width at the x scale and its height at the y
    // scale: the font's cell height is the box's drawn height, and its characters are
    // widened by the x scale over the y scale, as the gauge is stretched.
    TextBox(const ELEMENT_STRING& element, Scale scale);
    ~TextBox();
    TextBox(const TextBox&) = delete;
    TextBox& operator=(const TextBox&) = delete;

    // The box showing `text`: filled with the background colour, the text in the text
    // colour over it, without smoothing so that every pixel is one of the two; pure black
    // is not drawn where the look has transparency, and the picture is dimmed at night
    // unless the look is bright. Each text is drawn once and kept, up to most_texts of
    // them (a readout shows a few hundred), so that a value shown again costs no drawing.
    const Sprite& picture(std::string_view text, bool night);

    static constexpr std::size_t most_texts = 1024;

private:
    struct Gdi;
    LitSprite draw(std::string_view text);

    std::unique_ptr<Gdi> gdi_;
    bool pure_black_transparent_;
    bool bright_;
    std::map<std::string, LitSprite, std::less<>> drawn_;
};

}  // namespace panelhost
