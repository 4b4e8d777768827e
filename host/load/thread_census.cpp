#include "load/thread_census.h"

#include <windows.h>
#include <winternl.h>

#include <cstdint>
#include <vector>

namespace panelhost {

namespace {

constexpr NTSTATUS buffer_too_small = static_cast<NTSTATUS>(0xc0000004);

// The ids of the process's threads, as the system lists every process's: a tenth of what a
// Toolhelp snapshot, which lists them so and copies the list, costs under Wine.
std::vector<DWORD> process_threads() {
    std::vector<std::uint8_t> listing(64 * 1024);
    ULONG size = 0;
    NTSTATUS status;
    while ((status = NtQuerySystemInformation(SystemProcessInformation, listing.data(), listing.size(), &size)) ==
           buffer_too_small) {
        listing.resize(listing.size() * 2);
    }
    std::vector<DWORD> threads;
    if (status != 0) return threads;
    for (std::size_t at = 0;;) {
        const auto& process = *reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(listing.data() + at);
        if (reinterpret_cast<std::uintptr_t>(process.UniqueProcessId) == GetCurrentProcessId()) {
            // The process's threads follow its record.
            const auto* thread = reinterpret_cast<const SYSTEM_THREAD_INFORMATION*>(&process + 1);
            for (ULONG i = 0; i < process.NumberOfThreads; ++i) {
                threads.push_back(static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(thread[i].ClientId.UniqueThread)));
            }
            return threads;
        }
        if (process.NextEntryOffset == 0) return threads;
        at += process.NextEntryOffset;
    }
}

// Where the thread began. A thread created a moment ago may not have started yet: the
// system learns its start as it starts (under Wine), so it is asked again for a while.
std::uintptr_t started_at(HANDLE thread) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (const std::uintptr_t start = thread_start_address(thread)) return start;
        if (WaitForSingleObject(thread, 10) == WAIT_OBJECT_0) return 0;
    }
    return 0;
}

// Ends the thread, held still first. Under Wine, a thread ended while it runs, even one that
// only sleeps or loops in its own code, now and then takes the whole process down with it, a
// crash that Wine then reports as exit code 0; one ended while suspended goes quietly.
// The suspension takes hold once the thread's context can be read.
bool end_thread(HANDLE thread) {
    if (SuspendThread(thread) == static_cast<DWORD>(-1)) return false;
    CONTEXT held{.ContextFlags = CONTEXT_CONTROL};
    GetThreadContext(thread, &held);
    return TerminateThread(thread, 0);
}

}  // namespace

std::size_t end_threads_left(AddressRange image) {
    std::size_t ended = 0;
    for (DWORD id : process_threads()) {
        constexpr DWORD access =
            THREAD_QUERY_INFORMATION | THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_TERMINATE | SYNCHRONIZE;
        const HANDLE thread = OpenThread(access, FALSE, id);
        if (!thread) continue;
        if (image.holds(started_at(thread)) && end_thread(thread)) {
            WaitForSingleObject(thread, INFINITE);
            ++ended;
        }
        CloseHandle(thread);
    }
    return ended;
}

}  // namespace panelhost
