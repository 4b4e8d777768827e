#include "base/stack_floor.h"

#include <windows.h>

#include <cstdint>

#include "base/thread_block.h"

namespace panelhost {

namespace {

constexpr std::uintptr_t page_bytes = 0x1000;
// The least stack left above the floor for the host and the modules.
constexpr std::uintptr_t least_stack_bytes = 512 * 1024;

}  // namespace

void lay_stack_floor() {
    ULONG_PTR lowest = 0;
    ULONG_PTR highest = 0;
    GetCurrentThreadStackLimits(&lowest, &highest);
    NT_TIB* tib = &thread_block();
    const std::uintptr_t floor_begin = lowest + page_bytes;  // above the no-access page
    const std::uintptr_t floor_end = floor_begin + stack_floor_bytes;
    const auto here = reinterpret_cast<std::uintptr_t>(&tib);
    if (here < floor_end || here - floor_end < least_stack_bytes) return;
    const auto committed = reinterpret_cast<std::uintptr_t>(tib->StackLimit);
    if (committed > floor_begin &&
        !VirtualAlloc(reinterpret_cast<void*>(floor_begin), committed - floor_begin, MEM_COMMIT, PAGE_READWRITE)) {
        return;
    }
    DWORD protection = 0;
    auto* floor = reinterpret_cast<void*>(floor_begin);
    if (!VirtualProtect(floor, stack_floor_bytes, PAGE_READWRITE | PAGE_GUARD, &protection)) return;
    tib->StackLimit = reinterpret_cast<void*>(floor_end);
    ULONG guarantee = stack_floor_bytes;
    SetThreadStackGuarantee(&guarantee);
}

}  // namespace panelhost
