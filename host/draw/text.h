// The string element's picture: its text drawn with GDI into its box, from the element's
// own font face, weight, character set, DrawText flags and colours.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "host_records.h"
#include "draw/lit.h"
#include "draw/raster.h"

namespace panelhost {

class TextBox {
public:
    // Makes the font, the box-sized drawing surface and the background brush once, for the
    // box at `scale`: the font's cell height is the box's height.
    TextBox(const ELEMENT_STRING& element, double scale);
    ~TextBox();
    TextBox(const TextBox&) = delete;
    TextBox& operator=(const TextBox&) = delete;

    // The box showing `text`: filled with the background colour, the text in the text
    // colour over it, without smoothing so that every pixel is one of the two; pure black
    // is not drawn where the element has transparency, and the picture is dimmed at night
    // unless the element is bright. Each text is drawn once and kept, up to most_texts of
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
