/*
 * Decodes a PNG through stb_image into the host's Pixels. The decoder's code is compiled in here,
 * so a second source defining STB_IMAGE_IMPLEMENTATION would clash at link time.
 */
#include "png_reader.h"

#include <cstring>
#include <stdexcept>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace gaugetest {

panelhost::Pixels read_png(const std::filesystem::path& path) {
    panelhost::Pixels picture;
    int channels = 0;
    // The 4 asks for RGBA whatever the file stores; `channels` only receives the file's own count.
    stbi_uc* pixels = stbi_load(path.string().c_str(), &picture.width, &picture.height, &channels, 4);
    if (!pixels) throw std::runtime_error(path.string() + ": " + stbi_failure_reason());
    picture.rgba.resize(static_cast<std::size_t>(picture.width) * picture.height);
    // The raw copy relies on Rgba being four bytes in the order r, g, b, a.
    std::memcpy(picture.rgba.data(), pixels, picture.rgba.size() * sizeof(panelhost::Rgba));
    stbi_image_free(pixels);
    return picture;
}

}  // namespace gaugetest
