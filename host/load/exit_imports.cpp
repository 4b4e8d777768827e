/*
 * Redirects three process and thread exits in a loaded module's import address tables to functions
 * of the host. hold_back_exits looks up each exit's addresses in kernel32 and kernelbase, walks
 * the module's import descriptors and overwrites the slots that hold one of them. Calls through
 * those slots then reach the wrappers here; exit_thread and terminate_process pass some calls on
 * to the system, and the rest end in held_back. The walk compares resolved addresses, so it must
 * come after the loader has filled the slots.
 */
#include "load/exit_imports.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

#include "base/module_call.h"
#include "base/run_messages.h"

namespace panelhost {

namespace {

[[noreturn]] void held_back(const std::string& call) {
    // The error is reported first because abandon_call jumps back into the host's call and does
    // not return here.
    if (in_module_call()) {
        report_error("called " + call + ", which would have ended the host");
        abandon_call();
    }
    end_run("module called " + call + " on a thread of its own");
}

void WINAPI exit_process(UINT code) { held_back("ExitProcess(" + std::to_string(code) + ")"); }

void WINAPI exit_thread(DWORD code) {
    // ExitThread does not return, so the line below is reached only inside a call of the host's or
    // on the host's own thread.
    if (!in_module_call() && !on_host_thread()) ExitThread(code);
    held_back("ExitThread(" + std::to_string(code) + ")");
}

BOOL WINAPI terminate_process(HANDLE process, UINT code) {
    // Ids are compared because the pseudo handle and a real handle can name the same process. A
    // handle that gives no id yields 0, which is not the host's id, so the system's function
    // answers it.
    if (GetProcessId(process) != GetCurrentProcessId()) return TerminateProcess(process, code);
    held_back("TerminateProcess(" + std::to_string(code) + ")");
}

struct HeldBack {
    const char* name;
    void* host_function;
};

const std::array<HeldBack, 3> held_back_functions = {{
    {"ExitProcess", reinterpret_cast<void*>(exit_process)},
    {"ExitThread", reinterpret_cast<void*>(exit_thread)},
    {"TerminateProcess", reinterpret_cast<void*>(terminate_process)},
}};

// Where the system's libraries put the function: an import resolves to one of these.
std::array<void*, 2> system_addresses(const char* name) {
    std::array<void*, 2> addresses{};
    const char* libraries[] = {"kernel32.dll", "kernelbase.dll"};
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        if (HMODULE library = GetModuleHandleA(libraries[i])) {
            addresses[i] = reinterpret_cast<void*>(GetProcAddress(library, name));
        }
    }
    return addresses;
}

void replace_slot(void** slot, void* function) {
    DWORD protection = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) return;
    *slot = function;
    // VirtualProtect needs somewhere to write the old protection, so the variable is passed again
    // although nothing reads it afterwards.
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

}  // namespace

void hold_back_exits(void* module) {
    const auto base = reinterpret_cast<std::uintptr_t>(module);
    const auto& dos = *reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto& nt = *reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos.e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (nt.OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_IMPORT || directory.VirtualAddress == 0) return;
    std::array<std::array<void*, 2>, held_back_functions.size()> system{};
    for (std::size_t i = 0; i < held_back_functions.size(); ++i) {
        system[i] = system_addresses(held_back_functions[i].name);
    }
    // The loader resolved every slot of the import address tables: a slot is held back by
    // the address it holds, whatever name or ordinal led there.
    for (auto descriptor = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         descriptor->Name != 0; ++descriptor) {
        for (auto slot = reinterpret_cast<void**>(base + descriptor->FirstThunk); *slot; ++slot) {
            for (std::size_t i = 0; i < held_back_functions.size(); ++i) {
                // The slot is never null here, so a library that lacks the function, and left a
                // null address, matches nothing.
                if (*slot != system[i][0] && *slot != system[i][1]) continue;
                replace_slot(slot, held_back_functions[i].host_function);
            }
        }
    }
}

}  // namespace panelhost
