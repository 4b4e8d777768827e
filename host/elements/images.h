// The host's image records: a bitmap resource of the module, loaded and decoded, with the
// head that the modules read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>

#include "draw/scale.h"
#include "load/dib.h"
#include "host_records.h"

namespace panelhost {

struct HostImage {
    IMAGE image;  // what the module sees: flags, then the size at the drawing scale
    std::int32_t resource_id;
    Pixels pixels;  // the bitmap as decoded, at its own size
};
// The module holds &record.image, which is the record's own address.
static_assert(std::is_standard_layout_v<HostImage> && offsetof(HostImage, image) == 0);

// Loads bitmap `resource_id` through the resource-file handle. The record's size is the
// bitmap's at `scale`: its width times the x scale, its height times the y scale. Throws
// HostError when there is no such bitmap or it is not one the host reads.
std::unique_ptr<HostImage> load_image(void* resource_file_handle, std::int32_t resource_id, Scale scale);

// The size in pixels of bitmap `resource_id`, read from its header; none when the module
// holds no such bitmap. Throws HostError for a header too short to read.
std::optional<PIXPOINT> bitmap_size_px(void* resource_file_handle, std::int32_t resource_id);

}  // namespace panelhost
