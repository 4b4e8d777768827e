// The .bmp file reader on any bytes: a picture whose pixels all come from the bytes, or its
// one error type.
#include <cstdint>
#include <cstdlib>

#include "base/error.h"
#include "load/bmp_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const panelhost::Pixels pixels = panelhost::decode_bmp_file({data, size});
        if (pixels.rgba.size() != std::size_t(pixels.width) * std::size_t(pixels.height)) std::abort();
    } catch (const panelhost::HostError&) {
    }
    return 0;
}
