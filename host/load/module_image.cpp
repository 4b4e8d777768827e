/*
 * Builds a map of a loaded image from its PE headers and answers whether an address range lies in
 * it with the access asked for. ModuleImage::of records one range for the headers and one for each
 * readable section, cut to the image size, and the holds functions look addresses up there. The
 * map is taken once and does not follow later changes of page protection.
 */
#include "load/module_image.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace panelhost {

ModuleImage ModuleImage::of(const void* base) {
    ModuleImage image;
    const auto origin = reinterpret_cast<std::uintptr_t>(base);
    const auto& dos = *static_cast<const IMAGE_DOS_HEADER*>(base);
    const auto& nt = *reinterpret_cast<const IMAGE_NT_HEADERS32*>(origin + dos.e_lfanew);
    // The loader mapped these headers: their sizes held it to the image, so the section
    // table lies within the headers' own range.
    const std::uint64_t image_size = nt.OptionalHeader.SizeOfImage;
    const std::uint64_t headers_size = std::min<std::uint64_t>(nt.OptionalHeader.SizeOfHeaders, image_size);
    image.extent_ = {origin, origin + static_cast<std::uintptr_t>(image_size)};
    image.ranges_.push_back({origin, origin + static_cast<std::uintptr_t>(headers_size), false});
    const IMAGE_SECTION_HEADER* sections = IMAGE_FIRST_SECTION(&nt);
    for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
        const IMAGE_SECTION_HEADER& section = sections[i];
        const std::uint64_t begin = section.VirtualAddress;
        // A VirtualSize of zero means the section is as long as its data in the file.
        const std::uint64_t size = section.Misc.VirtualSize ? section.Misc.VirtualSize : section.SizeOfRawData;
        if (begin >= image_size) continue;
        // The sum is made in 64 bits so that it cannot wrap before it is cut. A section at 0x3000
        // of size 0x2000 in an image of 0x4000 ends at 0x4000.
        const std::uint64_t end = std::min(begin + size, image_size);
        const AddressRange range{origin + static_cast<std::uintptr_t>(begin), origin + static_cast<std::uintptr_t>(end)};
        // Code is noted before the read test, so a section that may only be executed counts as
        // code but not as readable.
        if (section.Characteristics & IMAGE_SCN_MEM_EXECUTE) image.code_.push_back(range);
        if (!(section.Characteristics & IMAGE_SCN_MEM_READ)) continue;
        image.ranges_.push_back({range.begin, range.end, (section.Characteristics & IMAGE_SCN_MEM_WRITE) != 0});
    }
    return image;
}

const ModuleImage::Range* ModuleImage::range_of(std::uintptr_t at) const {
    for (const Range& range : ranges_) {
        if (at >= range.begin && at < range.end) return &range;
    }
    return nullptr;
}

bool ModuleImage::holds(const void* at, std::size_t size_bytes, bool writable) const {
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    const Range* range = range_of(address);
    // The size is compared with the bytes left in the range, since address plus size could wrap.
    // Eight bytes starting four before the end fail, as 8 is more than 4.
    return range && size_bytes <= range->end - address && (range->writable || !writable);
}

bool ModuleImage::holds_string(const char* at) const {
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    const Range* range = range_of(address);
    // The search is bounded by the range's end, so an unended string gives false without a read
    // beyond it.
    return range && std::memchr(at, '\0', range->end - address) != nullptr;
}

}  // namespace panelhost
