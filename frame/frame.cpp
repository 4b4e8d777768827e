// The module frame: the two exported records, the entry routines and the seven gauge
// routines, which hand the module's records to the host's services and keep nothing.
#include "gauge_module.h"

namespace {
void HOST_CALL module_init() {}
void HOST_CALL module_deinit() {}
}  // namespace

extern "C" {

__declspec(dllexport) constinit GAUGESIMPORT ImportTable = {
    .services = {.table_id = panels_table_id, .table = nullptr},
    .end = {.table_id = 0, .table = nullptr},
};

__declspec(dllexport) constinit GAUGESLINKAGE Linkage = {
    .module_id = module_id,
    .module_init = module_init,
    .module_deinit = module_deinit,
    .gauge_list = {&gauge::header, nullptr},
};

// Windows' entry routine: every notification succeeds, nothing is done.
int __stdcall DllMain(void*, std::uint32_t, void*) { return 1; }

}  // extern "C"

constinit ELEMENT_HEADER* frame::elements_list[] = {&gauge::root.header, nullptr};

namespace {
ELEMENT_HEADER* root() { return &gauge::root.header; }
}  // namespace

namespace frame {

void HOST_CALL query() { services().element_list_query(gauge::header.elements_list[0]); }

void HOST_CALL install(void* resource_file_handle) {
    services().element_list_install(root(), resource_file_handle);
    // The background's image record exists only once element_list_install has returned.
    PIXPOINT* size = &gauge::root.image.final->dim;
    services().mouse_list_install(gauge::mouse_areas, &gauge::header, size);
    services().mouse_list_register(gauge::mouse_areas, &gauge::header);
}

void HOST_CALL initialize() { services().element_list_initialize(root()); }
void HOST_CALL update() { services().element_list_update(root()); }
void HOST_CALL generate(std::uint32_t phase) { services().element_list_generate(root(), phase); }
void HOST_CALL draw() { services().element_list_plot(root()); }

void HOST_CALL kill() {
    services().mouse_list_unregister(gauge::mouse_areas, &gauge::header);
    services().element_list_kill(root());
}

}  // namespace frame
