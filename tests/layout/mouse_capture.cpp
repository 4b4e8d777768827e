#include "mouse_capture.h"

#include <array>

namespace layout {

namespace {

// The head of a host's image record: flags, then the width and height. The install routine
// only takes the address of the size in it.
constinit std::array<std::uint32_t, 3> background_image{};
constinit InstalledAreas installed{};

std::uint32_t __stdcall element_list_install(std::uintptr_t root, void*) {
    installed.image = reinterpret_cast<std::uintptr_t>(&background_image);
    RawRecord(root).set_u32(abi::static_image::image, static_cast<std::uint32_t>(installed.image));
    return 0;
}
std::uint32_t __stdcall mouse_list_install(std::uintptr_t areas, std::uintptr_t, std::uintptr_t size) {
    installed.areas = areas;
    installed.size = size;
    return 0;
}
std::uint32_t __stdcall mouse_list_register(std::uintptr_t, std::uintptr_t) { return 0; }

// Every slot null but the three that the install routine calls.
std::array<std::uintptr_t, abi::services::size / 4> services_table() {
    std::array<std::uintptr_t, abi::services::size / 4> table{};
    table[abi::services::element_list_install / 4] = reinterpret_cast<std::uintptr_t>(&element_list_install);
    table[abi::services::mouse_list_install / 4] = reinterpret_cast<std::uintptr_t>(&mouse_list_install);
    table[abi::services::mouse_list_register / 4] = reinterpret_cast<std::uintptr_t>(&mouse_list_register);
    return table;
}

}  // namespace

InstalledAreas install_mouse_areas(const RawModule& module) {
    const RawRecord header = module.gauge_header();
    const RawRecord root(RawRecord(header.pointer(abi::gauge_header::element_list)).pointer(0));
    auto table = services_table();
    installed = {};

    module.import_table().set_u32(abi::import_table::services, reinterpret_cast<std::uintptr_t>(table.data()));
    const auto install = reinterpret_cast<void(__stdcall*)(void*)>(header.pointer(abi::gauge_header::install_routine));
    install(nullptr);
    module.import_table().set_u32(abi::import_table::services, 0);
    root.set_u32(abi::static_image::image, 0);
    return installed;
}

}  // namespace layout
