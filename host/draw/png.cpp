#include "draw/png.h"

#include <exception>

#include "base/error.h"
#include "draw/output_file.h"

// The writer's one implementation in the program. Its own code is not held to our warnings.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace panelhost {

void encode_png(const Pixels& picture, Compression compression,
                const std::function<void(std::span<const std::uint8_t>)>& take) {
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
    // The writer hands over the whole file at once and frees it after; what `take` throws is
    // thrown once the writer has, never through its code.
    struct Taking {
        const std::function<void(std::span<const std::uint8_t>)>& take;
        std::exception_ptr failed;
    } taking{take, nullptr};
    const auto hand_over = [](void* context, void* data, int size) {
        auto& taking = *static_cast<Taking*>(context);
        try {
            taking.take({static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size)});
        } catch (...) {
            taking.failed = std::current_exception();
        }
    };
    const int row_bytes = picture.width * static_cast<int>(sizeof(Rgba));
    if (!stbi_write_png_to_func(hand_over, &taking, picture.width, picture.height, 4, picture.rgba.data(), row_bytes)) {
        throw HostError("cannot encode a PNG picture of " + std::to_string(picture.width) + " x " +
                        std::to_string(picture.height) + " pixels");
    }
    if (taking.failed) std::rethrow_exception(taking.failed);
}

void write_png(const std::string& path, const Pixels& picture) {
    OutputFile file(path, "PNG file");
    encode_png(picture, Compression::smallest, [&](std::span<const std::uint8_t> bytes) { file.write(bytes); });
    file.commit();
}

}  // namespace panelhost
