// What this process holds, counted two ways. Windows' own counters (private bytes, kernel
// handles, GDI and USER objects) are what a person reads in a task manager; Wine implements
// none of them and reports 0 for each. So the test also counts for itself: the committed
// private memory by walking the address space, the live kernel handles by probing every handle
// value, and the live GDI objects by probing every GDI handle index, which Wine accepts
// without the upper word (on Windows that probe finds nothing, and its counter serves).
#pragma once

#include <cstddef>
#include <string>

namespace gaugetest {

struct ProcessResources {
    // Windows' counters.
    std::size_t private_bytes;
    unsigned long handles;
    unsigned long gdi_objects;
    unsigned long user_objects;
    // The test's own counts.
    std::size_t committed_private_bytes;
    unsigned long live_handles;
    unsigned long live_gdi_objects;
};

ProcessResources process_resources();
// "private bytes 0 (committed 5574656), handles 0 (live 21), GDI objects 0 (live 24), USER objects 0"
std::string describe(const ProcessResources& resources);

}  // namespace gaugetest
