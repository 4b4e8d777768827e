/*
 * Fetches a bitmap resource from a loaded module, decodes it and pairs the pixels with the size
 * they are drawn at. The pixels keep their stored size; the scale affects just the dimensions in
 * the image record.
 */
#include "load/images.h"

#include <windows.h>

#include <cmath>

#include "error.h"
#include "draw/raster.h"
#include "text_format.h"

namespace panelhost {

namespace {

// The span points at the module's own resource data, not a copy, so it must not outlive the
// module.
std::span<const std::uint8_t> bitmap_resource(HMODULE module, std::int32_t resource_id) {
    const std::string name = "bitmap " + hex(static_cast<std::uint32_t>(resource_id));
    // MAKEINTRESOURCEA keeps the low 16 bits, so without this test 0x10005 would find resource 5.
    if (resource_id <= 0 || resource_id > 0xFFFF) throw HostError(name + ": not a resource ID");
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(resource_id), MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    if (!found) throw HostError(name + ": no such bitmap resource");
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) throw HostError(name + ": cannot load the resource");
    return {static_cast<const std::uint8_t*>(data), SizeofResource(module, found)};
}

}  // namespace

std::unique_ptr<HostImage> load_image(void* resource_file_handle, std::int32_t resource_id, double scale) {
    auto dib = bitmap_resource(static_cast<HMODULE>(resource_file_handle), resource_id);
    Pixels pixels;
    try {
        pixels = decode_dib(dib);
    } catch (const HostError& error) {
        // decode_dib sees bytes alone, so the resource ID is added to its message here.
        throw HostError("bitmap " + hex(static_cast<std::uint32_t>(resource_id)) + ": " + error.what());
    }
    // The size that drawing gives the image at this scale.
    const PIXPOINT size{scaled_size(pixels.width, scale), scaled_size(pixels.height, scale)};
    return std::unique_ptr<HostImage>(new HostImage{
        .image = {.flags = 0, .dim = size},
        .resource_id = resource_id,
        .pixels = std::move(pixels),
    });
}

}  // namespace panelhost
