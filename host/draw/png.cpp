#include "draw/png.h"

#include <cstdlib>
#include <exception>

#include <zlib.h>

#include "base/error.h"
#include "draw/output_file.h"

namespace {

// The zlib level of the picture this thread encodes. The writer hands its compressor the
// level of its own global, which threads encoding at once would share.
thread_local int encoding_level = Z_DEFAULT_COMPRESSION;

// The writer's compressor: zlib, at this thread's level, into memory the writer frees (with
// free, its default). Faster than the writer's own deflate and smaller too.
unsigned char* zlib_compress(unsigned char* data, int size, int* compressed_size, int /*writer's level*/) {
    uLongf bound = compressBound(static_cast<uLong>(size));
    auto* out = static_cast<unsigned char*>(std::malloc(bound));
    if (out == nullptr) return nullptr;
    if (compress2(out, &bound, data, static_cast<uLong>(size), encoding_level) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *compressed_size = static_cast<int>(bound);
    return out;
}

// zlib's level for each: its fastest, and its default, whose files are a quarter smaller for
// about a third more time, spent once on a file that is kept.
constexpr int zlib_level(panelhost::Compression compression) {
    return compression == panelhost::Compression::fast ? Z_BEST_SPEED : Z_DEFAULT_COMPRESSION;
}

}  // namespace

// The writer's one implementation in the program. Its own code is not held to our warnings.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_ZLIB_COMPRESS zlib_compress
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
    // The writer's filter is its global, set once for every thread. The host's pictures are
    // drawn (flat colours, repeated shapes), which zlib packs best unfiltered: smaller so, and
    // faster, than through a filter or the writer's choice of one for each row.
    [[maybe_unused]] static const bool unfiltered = (stbi_write_force_png_filter = 0, true);
    encoding_level = zlib_level(compression);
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

void write_png(const std::string& path, const Pixels& picture, Compression compression) {
    OutputFile file(path, "PNG file");
    encode_png(picture, compression, [&](std::span<const std::uint8_t> bytes) { file.write(bytes); });
    file.commit();
}

}  // namespace panelhost
