// The loaded modules as the calls into them know them: which module a function, a faulting
// instruction or a thread's start belongs to, where its code lies (the watchdog takes that
// code away to take a hung call back), where its services table lies, and the misuses
// already told of it, each told once.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace panelhost {

struct AddressRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;

    bool holds(std::uintptr_t address) const { return address >= begin && address < end; }
};

struct LoadedModule {
    std::string name;                 // its path as given
    AddressRange image;               // the whole image, headers to the last section
    std::vector<AddressRange> code;   // its executable sections
    AddressRange services;            // the page of its services table
    std::set<std::string> told;       // the misuses told of it
};

// Registers a module from its load until its unload; the record stays the caller's.
void add_loaded_module(LoadedModule& module);
void remove_loaded_module(const LoadedModule& module);

// The module whose image holds the address, or null. The record may be read only on the
// thread that runs the host's calls.
LoadedModule* loaded_module_at(std::uintptr_t address);
// From any thread: whether the address lies in a loaded module's image; in its services
// table.
bool in_loaded_module(std::uintptr_t address);
bool in_services_table(std::uintptr_t address);
// From any thread: the executable sections of every loaded module.
std::vector<AddressRange> loaded_code();

// Where the thread began, as CreateThread was given it; 0 where that cannot be read.
std::uintptr_t thread_start_address(void* thread);
// Whether the thread began in a loaded module's code: one the module started.
bool module_thread(void* thread);

}  // namespace panelhost
