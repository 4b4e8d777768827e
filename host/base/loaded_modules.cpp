/*
 * Finds which registered module an address belongs to by scanning a list of pointers under a
 * reader-writer lock. Lookups share the lock, while adding and removing take it alone. A record
 * must be removed before it is destroyed, and its ranges left unchanged while listed, since other
 * threads may be reading them.
 */
#include "base/loaded_modules.h"

#include <windows.h>
#include <winternl.h>

#include <algorithm>

namespace panelhost {

namespace {

// Changed on the host's thread only, read from the watchdog and from faulting threads.
SRWLOCK lock = SRWLOCK_INIT;
std::vector<LoadedModule*> modules;

// Releases the lock on every way out. SRW locks are not recursive, so no function holding a
// Reading may call another lookup here.
class Reading {
  public:
    Reading() { AcquireSRWLockShared(&lock); }
    ~Reading() { ReleaseSRWLockShared(&lock); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
};

}  // namespace

void add_loaded_module(LoadedModule& module) {
    AcquireSRWLockExclusive(&lock);
    modules.push_back(&module);
    ReleaseSRWLockExclusive(&lock);
}

void remove_loaded_module(const LoadedModule& module) {
    AcquireSRWLockExclusive(&lock);
    // Matches by address, not by content; a record never added removes nothing.
    std::erase(modules, &module);
    ReleaseSRWLockExclusive(&lock);
}

// The lock is released on return, so it no longer protects the record behind the pointer.
LoadedModule* loaded_module_at(std::uintptr_t address) {
    const Reading reading;
    for (LoadedModule* module : modules) {
        if (module->image.holds(address)) return module;
    }
    return nullptr;
}

bool in_loaded_module(std::uintptr_t address) { return loaded_module_at(address) != nullptr; }

bool in_services_table(std::uintptr_t address) {
    const Reading reading;
    return std::any_of(modules.begin(), modules.end(),
                       [&](const LoadedModule* module) { return module->services.holds(address); });
}

std::vector<AddressRange> loaded_code() {
    const Reading reading;
    std::vector<AddressRange> code;
    // Ranges are copied, so the caller can use them without the lock.
    for (const LoadedModule* module : modules) code.insert(code.end(), module->code.begin(), module->code.end());
    return code;
}

std::uintptr_t thread_start_address(void* thread) {
    constexpr auto query_start_address = static_cast<THREADINFOCLASS>(9);  // ThreadQuerySetWin32StartAddress
    void* start = nullptr;
    if (NtQueryInformationThread(thread, query_start_address, &start, sizeof start, nullptr) != 0) return 0;
    return reinterpret_cast<std::uintptr_t>(start);
}

// An unreadable start gives 0, which lies in no image, so the answer is false.
bool module_thread(void* thread) { return in_loaded_module(thread_start_address(thread)); }

}  // namespace panelhost
