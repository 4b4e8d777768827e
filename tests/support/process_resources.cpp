/*
 * Takes a snapshot of the memory, handles and graphics objects the process holds. The system's
 * counters are read first, then three helpers count for themselves by walking the address space or
 * trying out handle values. A failed memory or handle query throws, and describe turns a snapshot
 * into one line.
 */
#include "process_resources.h"

#include <windows.h>
#include <psapi.h>

#include <cstdint>
#include <stdexcept>

namespace gaugetest {

namespace {

std::size_t committed_private_bytes() {
    std::size_t total = 0;
    MEMORY_BASIC_INFORMATION region;
    const char* at = nullptr;
    // VirtualQuery returns the bytes it filled in, and 0 once the address lies past the space it
    // can describe, which ends the walk.
    while (VirtualQuery(at, &region, sizeof region) == sizeof region) {
        // Reserved address space and mapped files or images are left out, since just committed
        // private pages count.
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at) break;  // the top of the address space
        at = next;
    }
    return total;
}

// Handle values are multiples of 4; a test process holds far fewer than this range has.
constexpr std::uintptr_t probed_handle_values = 0x10000;

unsigned long live_handles() {
    unsigned long count = 0;
    // Starts at 4 to skip the null handle. GetHandleInformation fails for a value that is no open
    // handle, so its success is the test and flags goes unused.
    for (std::uintptr_t value = 4; value < probed_handle_values; value += 4) {
        DWORD flags;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++count;
    }
    return count;
}

unsigned long live_gdi_objects() {
    unsigned long count = 0;
    // GDI indexes are consecutive, hence steps of 1, not 4. GetObjectType returns 0 for a value
    // that names no object.
    for (std::uintptr_t index = 1; index < probed_handle_values; ++index) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++count;
    }
    return count;
}

}  // namespace

ProcessResources process_resources() {
    const HANDLE process = GetCurrentProcess();
    PROCESS_MEMORY_COUNTERS_EX memory{};
    // The extended structure begins with the members of the plain one, so the cast is the
    // documented way to pass it; the size tells the function to fill in PrivateUsage too.
    if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
        throw std::runtime_error("GetProcessMemoryInfo failed");
    }
    DWORD handles = 0;
    if (!GetProcessHandleCount(process, &handles)) throw std::runtime_error("GetProcessHandleCount failed");
    return {
        .private_bytes = memory.PrivateUsage,
        .handles = handles,
        .gdi_objects = GetGuiResources(process, GR_GDIOBJECTS),
        .user_objects = GetGuiResources(process, GR_USEROBJECTS),
        .committed_private_bytes = committed_private_bytes(),
        .live_handles = live_handles(),
        .live_gdi_objects = live_gdi_objects(),
    };
}

std::string describe(const ProcessResources& resources) {
    return "private bytes " + std::to_string(resources.private_bytes) + " (committed " +
           std::to_string(resources.committed_private_bytes) + "), handles " + std::to_string(resources.handles) +
           " (live " + std::to_string(resources.live_handles) + "), GDI objects " +
           std::to_string(resources.gdi_objects) + " (live " + std::to_string(resources.live_gdi_objects) +
           "), USER objects " + std::to_string(resources.user_objects);
}

}  // namespace gaugetest
