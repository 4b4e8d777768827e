#include "draw/png.h"

#include "draw/output_file.h"
#include "base/error.h"

// The writer's one implementation in the program. Its own code is not held to our warnings.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace panelhost {

std::vector<std::uint8_t> png_bytes(const Pixels& picture, Compression compression) {
    // PNG has no empty picture: a width or height of 0 is not a PNG file.
    if (picture.width <= 0 || picture.height <= 0) {
        throw HostError("a picture of " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                        " pixels: nothing to write as PNG");
    }
    // The writer's settings are its globals; a fast encoding sets them for this call only.
    struct Settings {
        int level = stbi_write_png_compression_level, filter = stbi_write_force_png_filter;
        ~Settings() { stbi_write_png_compression_level = level, stbi_write_force_png_filter = filter; }
    } saved;
    if (compression == Compression::fast) {
        stbi_write_png_compression_level = 2;
        stbi_write_force_png_filter = 1;  // each byte less the one to its left: one pass a row
    }
    std::vector<std::uint8_t> bytes;
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* first = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), first, first + size);
    };
    const int row_bytes = picture.width * static_cast<int>(sizeof(Rgba));
    if (!stbi_write_png_to_func(append, &bytes, picture.width, picture.height, 4, picture.rgba.data(), row_bytes)) {
        throw HostError("cannot encode a PNG picture of " + std::to_string(picture.width) + " x " +
                        std::to_string(picture.height) + " pixels");
    }
    return bytes;
}

void write_png(const std::string& path, const Pixels& picture) { write_output_file(path, png_bytes(picture), "PNG file"); }

}  // namespace panelhost
