#include "draw/png.h"

#include "error.h"

// The writer's one implementation in the program. Its own code is not held to our warnings.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace panelhost {

void write_png(const std::string& path, const Pixels& picture) {
    const int row_bytes = picture.width * static_cast<int>(sizeof(Rgba));
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(), row_bytes)) {
        throw HostError("cannot write PNG file " + path);
    }
}

}  // namespace panelhost
