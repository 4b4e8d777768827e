/*
 * Finds bitmap resources in a module and turns them into the host's image records. Loading checks
 * the ID, lets Windows locate the data, checks where that data lies, and then decodes it and works
 * out its drawn size. The size query takes the same path but stops at the header, and answers with
 * nothing where loading would throw for a missing bitmap.
 */
#include "elements/images.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/error.h"
#include "load/module_image.h"
#include "draw/raster.h"
#include "base/text_format.h"

namespace panelhost {

namespace {

// MAKEINTRESOURCEA keeps the low 16 bits, so without this range 0x10001 would find bitmap 1.
bool is_resource_id(std::int32_t resource_id) { return resource_id > 0 && resource_id <= 0xFFFF; }

HRSRC find_bitmap(HMODULE module, std::int32_t resource_id) {
    return FindResourceA(module, MAKEINTRESOURCEA(resource_id), MAKEINTRESOURCEA(2) /* RT_BITMAP */);
}

std::span<const std::uint8_t> bitmap_resource(HMODULE module, std::int32_t resource_id) {
    const std::string name = "bitmap " + hex(static_cast<std::uint32_t>(resource_id));
    if (!is_resource_id(resource_id)) throw HostError(name + ": not a resource ID");
    HRSRC found = find_bitmap(module, resource_id);
    if (!found) throw HostError(name + ": no such bitmap resource");
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) throw HostError(name + ": cannot load the resource");
    const DWORD size = SizeofResource(module, found);
    // The resource directory is the module's own: its data may point anywhere.
    if (!ModuleImage::of(module).holds(data, size)) throw HostError(name + ": its data lies outside the module's readable sections");
    // A view into the module's own memory, not a copy: it holds while the module stays loaded.
    return {static_cast<const std::uint8_t*>(data), size};
}

}  // namespace

std::unique_ptr<HostImage> load_image(void* resource_file_handle, std::int32_t resource_id, Scale scale) {
    auto dib = bitmap_resource(static_cast<HMODULE>(resource_file_handle), resource_id);
    Pixels pixels;
    try {
        pixels = decode_dib(dib);
    } catch (const HostError& error) {
        // The decoder sees bytes alone, so the bitmap's ID is put in front of its message here.
        throw HostError("bitmap " + hex(static_cast<std::uint32_t>(resource_id)) + ": " + error.what());
    }
    // The size that drawing gives the image at this scale.
    const PIXPOINT size = scaled_size(PIXPOINT{pixels.width, pixels.height}, scale);
    return std::unique_ptr<HostImage>(new HostImage{
        .image = {.flags = 0, .dim = size},
        .resource_id = resource_id,
        .pixels = std::move(pixels),
    });
}

std::optional<PIXPOINT> bitmap_size_px(void* resource_file_handle, std::int32_t resource_id) {
    const auto module = static_cast<HMODULE>(resource_file_handle);
    // Tested first because bitmap_resource throws for these same two cases.
    if (!is_resource_id(resource_id) || !find_bitmap(module, resource_id)) return std::nullopt;
    const DibHeader header = read_dib_header(bitmap_resource(module, resource_id));
    // A top-down bitmap has a negative height. It is widened before the sign is turned, as
    // INT32_MIN has no positive counterpart in 32 bits: -2147483648 becomes 2147483648 and is then
    // capped at 2147483647.
    const std::int64_t height = header.height < 0 ? -std::int64_t{header.height} : header.height;
    return PIXPOINT{header.width, static_cast<std::int32_t>(std::min<std::int64_t>(height, INT32_MAX))};
}

}  // namespace panelhost
