#include "base/watchdog.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "base/loaded_modules.h"

namespace panelhost {

namespace {

std::atomic<double> limit_s{default_module_time_limit_s};
std::atomic<std::uint32_t> limit_ms{static_cast<std::uint32_t>(default_module_time_limit_s * 1000)};

// Odd while a call is armed: a new number for every call, so that the watchdog never acts on
// a call that ended while it looked.
std::atomic<std::uint64_t> generation{0};
std::atomic<ULONGLONG> armed_at_ms{0};
std::atomic<bool> armed_loader{false};
std::atomic<void (*)(bool)> on_hung_for_good{nullptr};
// The call whose thread met the trap, and is being taken back.
std::atomic<std::uint64_t> sprung{0};

// The code taken away, with the protection it had.
struct TakenCode {
    AddressRange range;
    DWORD protection;
};
SRWLOCK trap_lock = SRWLOCK_INIT;
std::vector<TakenCode> taken;
std::atomic<bool> trap_set{false};

std::uintptr_t page_below(std::uintptr_t address) { return address & ~std::uintptr_t{0xfff}; }
std::uintptr_t page_above(std::uintptr_t address) { return page_below(address + 0xfff); }

bool armed_as(std::uint64_t call) { return generation.load() == call; }

// Takes the code away while the call `call` is still armed.
bool take_code(std::uint64_t call) {
    AcquireSRWLockExclusive(&trap_lock);
    trap_set = true;
    const bool still_armed = armed_as(call);
    if (still_armed) {
        for (const AddressRange& code : loaded_code()) {
            const AddressRange pages{page_below(code.begin), page_above(code.end)};
            auto* first = reinterpret_cast<void*>(pages.begin);
            DWORD protection = 0;
            if (VirtualProtect(first, pages.end - pages.begin, PAGE_NOACCESS, &protection)) taken.push_back({pages, protection});
        }
    } else {
        trap_set = false;
    }
    ReleaseSRWLockExclusive(&trap_lock);
    return still_armed;
}

void give_code_back() {
    AcquireSRWLockExclusive(&trap_lock);
    for (const TakenCode& code : taken) {
        DWORD ignored = 0;
        auto* first = reinterpret_cast<void*>(code.range.begin);
        VirtualProtect(first, code.range.end - code.range.begin, code.protection, &ignored);
    }
    taken.clear();
    trap_set = false;
    ReleaseSRWLockExclusive(&trap_lock);
}

ULONGLONG armed_for_ms() { return GetTickCount64() - armed_at_ms.load(); }

// Waits until the armed call has lasted `ms`; false if it ended first.
bool lasts(std::uint64_t call, ULONGLONG ms) {
    while (armed_as(call) && armed_for_ms() < ms) {
        Sleep(std::clamp<DWORD>(static_cast<DWORD>(ms / 20), 5, 50));
    }
    return armed_as(call);
}

DWORD WINAPI watch(void* started) {
    SetEvent(started);
    for (;;) {
        Sleep(std::clamp<DWORD>(limit_ms / 20, 5, 50));
        const std::uint64_t call = generation.load();
        if (call % 2 == 0 || armed_for_ms() < limit_ms) continue;
        const bool loader = armed_loader;
        if (!loader) {
            if (!take_code(call)) continue;
            if (!lasts(call, 2 * ULONGLONG{limit_ms})) continue;
            give_code_back();
        }
        if (armed_as(call) && sprung != call) on_hung_for_good.load()(loader);
    }
}

// Started before the first call and waited for: a thread that starts takes the loader's
// lock, which the first call, a module's load, may hold for good.
void start_watching() {
    const HANDLE started = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const HANDLE watcher = CreateThread(nullptr, 64 * 1024, watch, started, 0, nullptr);
    if (watcher) {
        WaitForSingleObject(started, INFINITE);
        CloseHandle(watcher);
    }
    CloseHandle(started);
}

}  // namespace

void set_module_time_limit(double seconds) {
    limit_s = seconds;
    limit_ms = static_cast<std::uint32_t>(std::ceil(seconds * 1000));
}

double module_time_limit() { return limit_s; }

void arm_watchdog(bool loader, void (*hung_for_good)(bool loader)) {
    static const bool watching = (start_watching(), true);
    (void)watching;
    on_hung_for_good = hung_for_good;
    armed_loader = loader;
    armed_at_ms = GetTickCount64();
    ++generation;
}

void disarm_watchdog() {
    ++generation;
    if (trap_set) give_code_back();
}

bool watchdog_trap_holds(std::uintptr_t address) {
    if (!trap_set) return false;
    AcquireSRWLockShared(&trap_lock);
    const bool holds =
        std::any_of(taken.begin(), taken.end(), [&](const TakenCode& code) { return code.range.holds(address); });
    ReleaseSRWLockShared(&trap_lock);
    return holds;
}

void lift_watchdog_trap() {
    sprung = generation.load();
    give_code_back();
}

void wait_out_watchdog_trap() {
    while (trap_set) Sleep(5);
}

}  // namespace panelhost
