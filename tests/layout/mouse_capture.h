// The mouse-area list as the module hands it over: the list reaches the host only through
// the install routine, which passes it to mouse_list_install. A services table of our own,
// laid out by raw offsets, stands in for the host's for that one call of the install routine.
#pragma once

#include <cstdint>

#include "raw_module.h"

namespace layout {

struct InstalledAreas {
    std::uintptr_t areas;  // the list given to mouse_list_install
    std::uintptr_t size;   // the size pointer given with it
    std::uintptr_t image;  // the image record that element_list_install attached to the root
};

// Calls the gauge's install routine with the stand-in table in ImportTable and a null
// resource-file handle; afterwards ImportTable and the root's image field are null again.
InstalledAreas install_mouse_areas(const RawModule& module);

}  // namespace layout
