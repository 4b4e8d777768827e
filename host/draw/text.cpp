/*
 * Draws text with GDI into an off-screen 32-bit surface and turns the result into sprites.
 * Building a TextBox loads the GDI functions on first use, then makes the surface, font and brush
 * once for the box's fixed look. A call to picture looks the text up in the box's cache and calls
 * draw only for a text not held there. Each draw reuses the one surface, so its pixels are copied
 * out before the next text overwrites them.
 */
#include "draw/text.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/error.h"

namespace panelhost {

namespace {

// GDI32 and USER32, loaded when the first text box is made rather than at the program's
// start: most runs draw no text, and under Wine loading USER32 starts the window system,
// which costs more than such a run itself. Loaded once, kept for the process's life.
struct TextApi {
    // decltype takes only each function's type from windows.h, so these fields do not make the
    // program import the functions at start.
    decltype(&::CreateCompatibleDC) CreateCompatibleDC;
    decltype(&::CreateDIBSection) CreateDIBSection;
    decltype(&::SelectObject) SelectObject;
    decltype(&::DeleteDC) DeleteDC;
    decltype(&::DeleteObject) DeleteObject;
    decltype(&::CreateFontA) CreateFontA;
    decltype(&::CreateSolidBrush) CreateSolidBrush;
    decltype(&::SetBkMode) SetBkMode;
    decltype(&::SetTextColor) SetTextColor;
    decltype(&::GdiFlush) GdiFlush;
    decltype(&::FillRect) FillRect;
    decltype(&::DrawTextA) DrawTextA;
    decltype(&::GetTextMetricsA) GetTextMetricsA;
};

HMODULE load_library(const char* name) {
    HMODULE library = LoadLibraryA(name);
    if (!library) throw HostError(std::string("text drawing: cannot load ") + name);
    return library;
}

// The field passed in fixes the pointer type, so the name must be that of the same function:
// nothing checks that the two agree. The cast goes through void* because GCC can warn about a
// direct cast between unlike function types.
template <class Function>
void find(Function*& function, HMODULE library, const char* name) {
    const FARPROC address = GetProcAddress(library, name);
    if (!address) throw HostError(std::string("text drawing: no ") + name);
    function = reinterpret_cast<Function*>(reinterpret_cast<void*>(address));
}

TextApi load_text_api() {
    const HMODULE gdi32 = load_library("gdi32.dll");
    const HMODULE user32 = load_library("user32.dll");
    TextApi api{};
    find(api.CreateCompatibleDC, gdi32, "CreateCompatibleDC");
    find(api.CreateDIBSection, gdi32, "CreateDIBSection");
    find(api.SelectObject, gdi32, "SelectObject");
    find(api.DeleteDC, gdi32, "DeleteDC");
    find(api.DeleteObject, gdi32, "DeleteObject");
    find(api.CreateFontA, gdi32, "CreateFontA");
    find(api.CreateSolidBrush, gdi32, "CreateSolidBrush");
    find(api.SetBkMode, gdi32, "SetBkMode");
    find(api.SetTextColor, gdi32, "SetTextColor");
    find(api.GdiFlush, gdi32, "GdiFlush");
    find(api.FillRect, user32, "FillRect");
    find(api.DrawTextA, user32, "DrawTextA");
    find(api.GetTextMetricsA, gdi32, "GetTextMetricsA");
    return api;
}

// Throws HostError when the libraries cannot be loaded.
const TextApi& text_api() {
    // A static local is initialised once even when threads arrive together. If loading throws, it
    // stays uninitialised and the next call tries again.
    static const TextApi api = load_text_api();
    return api;
}

}  // namespace

// The GDI objects of one box, selected into a memory device context for its lifetime.
struct TextBox::Gdi {
    explicit Gdi(const TextApi& loaded) : api(loaded) {}
    const TextApi& api;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old_bitmap = nullptr;
    HFONT font = nullptr;
    HGDIOBJ old_font = nullptr;
    HBRUSH background = nullptr;
    const std::uint8_t* bgrx = nullptr;  // the surface's pixels, rows top-down
    RECT box{};
    UINT draw_text_flags = 0;

    // Also cleans up a half-built box: when the TextBox constructor throws, its gdi_ member is
    // already complete and is destroyed, hence the null tests. The old objects are selected back
    // first, since GDI objects should not be deleted while selected into a device context.
    ~Gdi() {
        if (dc) {
            if (old_font) api.SelectObject(dc, old_font);
            if (old_bitmap) api.SelectObject(dc, old_bitmap);
            api.DeleteDC(dc);
        }
        if (font) api.DeleteObject(font);
        if (bitmap) api.DeleteObject(bitmap);
        if (background) api.DeleteObject(background);
    }
};

namespace {

[[noreturn]] void fail(const char* what, const TextLook& look) {
    throw HostError(std::string("text drawing: cannot ") + what + " for font \"" + std::string(look.font_face) + "\"");
}

// The element's own face name: its 32-byte field up to the first zero, whatever the module put
// there.
std::string_view face_of(const ELEMENT_STRING& element) {
    return {element.font_face, strnlen(element.font_face, sizeof element.font_face)};
}

}  // namespace

// The font height is the full height of the scaled box, and the widening is what the x scale adds
// beyond the y scale. A 40 x 20 box at scale (3, 2) gives a box of 120 x 40, a font height of 40
// and a widening of 1.5.
TextBox::TextBox(const ELEMENT_STRING& element, Scale scale)
    : TextBox(TextLook{
          .box_px = scaled_size(element.box, scale),
          .font_height_px = scaled_size(element.box.y, scale.y),
          .font_widening = scale.x / scale.y,
          .font_face = face_of(element),
          .font_weight = static_cast<std::int32_t>(element.font_weight),
          .char_set = element.char_set,
          .draw_text_flags = element.draw_text_flags,
          .text_colour = element.text_color,
          .background_colour = element.background_color,
          .pure_black_transparent = (element.header.image_flags & image_flag::transparent) != 0,
          .bright = (element.header.image_flags & image_flag::bright) != 0,
      }) {}

TextBox::TextBox(const TextLook& look)
    : gdi_(std::make_unique<Gdi>(text_api())),
      pure_black_transparent_(look.pure_black_transparent),
      bright_(look.bright) {
    Gdi& gdi = *gdi_;
    const TextApi& api = gdi.api;
    gdi.box = {0, 0, look.box_px.x, look.box_px.y};
    gdi.draw_text_flags = look.draw_text_flags;

    gdi.dc = api.CreateCompatibleDC(nullptr);
    if (!gdi.dc) fail("create a device context", look);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = look.box_px.x;
    info.bmiHeader.biHeight = -look.box_px.y;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // The bitmap owns the memory behind bits, so bgrx is valid only as long as the bitmap. At 32
    // bits a pixel the rows have no padding, which lets draw index the surface as one run.
    gdi.bitmap = api.CreateDIBSection(gdi.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!gdi.bitmap) fail("create the drawing surface", look);
    gdi.bgrx = static_cast<const std::uint8_t*>(bits);
    gdi.old_bitmap = api.SelectObject(gdi.dc, gdi.bitmap);

    // The face name ended within GDI's 32 bytes.
    char face[LF_FACESIZE]{};
    // At most 31 bytes are copied into the zeroed array, so a terminating zero remains even for a
    // name that fills all 32.
    look.font_face.copy(face, sizeof face - 1);
    const auto font = [&](int width_px) {
        // A positive height asks GDI for the cell height, not the character height. Smoothing is
        // off because blended edge pixels would not be pure black and would stay opaque in a box
        // with transparency.
        return api.CreateFontA(look.font_height_px, width_px, 0, 0, look.font_weight, FALSE, FALSE, FALSE, look.char_set,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, face);
    };
    // A width of 0 takes the face's own proportions.
    gdi.font = font(0);
    if (!gdi.font) fail("create the font", look);
    gdi.old_font = api.SelectObject(gdi.dc, gdi.font);
    if (look.font_widening != 1.0) {
        // The face's own average character width at the cell height, widened.
        TEXTMETRICA own{};
        if (!api.GetTextMetricsA(gdi.dc, &own)) fail("measure the font", look);
        // An average width of 7 at a widening of 1.5 gives 10.5, rounded to 11. The floor of 1
        // matters because a width of 0 would bring back the face's own proportions.
        const HFONT widened = font(std::max(1, pixel_position(own.tmAveCharWidth * look.font_widening)));
        if (!widened) fail("create the widened font", look);
        // The widened font replaces the first in the context before the first is deleted. old_font
        // still holds the context's original font, which the destructor puts back.
        api.SelectObject(gdi.dc, widened);
        api.DeleteObject(gdi.font);
        gdi.font = widened;
    }

    gdi.background = api.CreateSolidBrush(look.background_colour);
    if (!gdi.background) fail("create the background brush", look);
    // Glyphs leave the pixels around them alone, so the brush's fill shows through.
    api.SetBkMode(gdi.dc, TRANSPARENT);
    api.SetTextColor(gdi.dc, look.text_colour);
}

// Defined here, where Gdi is a complete type, as the unique_ptr needs in order to delete it.
TextBox::~TextBox() = default;

LitSprite TextBox::draw(std::string_view text) {
    Gdi& gdi = *gdi_;
    const TextApi& api = gdi.api;
    // Filling the whole box also wipes the previous text from the shared surface.
    api.FillRect(gdi.dc, &gdi.box, gdi.background);
    // A copy, because DrawTextA may change the rectangle it is given, for example under
    // DT_CALCRECT.
    RECT box = gdi.box;
    api.DrawTextA(gdi.dc, text.data(), static_cast<int>(text.size()), &box, gdi.draw_text_flags);
    // GDI may batch its calls; without the flush, the surface read directly below could lack the
    // latest drawing.
    api.GdiFlush();

    Pixels drawn = blank_picture(gdi.box.right, gdi.box.bottom);
    for (std::size_t i = 0; i < drawn.rgba.size(); ++i) {
        const std::uint8_t* bgr = gdi.bgrx + 4 * i;
        // The surface stores blue, green, red and an unused byte: 10, 20, 30 becomes r 30, g 20, b
        // 10. The 255 is provisional, as with_transparency sets every alpha again.
        drawn.rgba[i] = {bgr[2], bgr[1], bgr[0], 255};
    }
    return {Sprite(with_transparency(std::move(drawn), pure_black_transparent_)), bright_};
}

// The text alone is the key, since the look is fixed for the box's life and night only picks from
// the entry found. Do not keep the returned reference across a call with another text, which may
// empty the cache.
const Sprite& TextBox::picture(std::string_view text, bool night) {
    auto found = drawn_.find(text);
    if (found == drawn_.end()) {
        // A full cache is emptied whole before the new entry goes in, so it never holds more than
        // most_texts.
        if (drawn_.size() == most_texts) drawn_.clear();
        found = drawn_.emplace(std::string(text), draw(text)).first;
    }
    return found->second.at(night);
}

}  // namespace panelhost
