/*
 * Copies the services table into pages allocated for it alone, because protection applies to whole
 * pages and would otherwise reach neighbouring data, and makes them read-only once the copy is
 * complete.
 */
#include "load/services_page.h"

#include <windows.h>

#include <new>

#include "base/error.h"

namespace panelhost {

ServicesPage::ServicesPage(const PANELS& services) {
    void* page = VirtualAlloc(nullptr, sizeof(PANELS), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!page) throw HostError("no memory for a module's services table");
    table_ = new (page) PANELS(services);
    DWORD protection = 0;
    VirtualProtect(page, sizeof(PANELS), PAGE_READONLY, &protection);
}

// MEM_RELEASE requires a size of 0 and frees the whole allocation.
ServicesPage::~ServicesPage() { VirtualFree(table_, 0, MEM_RELEASE); }

AddressRange ServicesPage::range() const {
    const auto begin = reinterpret_cast<std::uintptr_t>(table_);
    return {.begin = begin, .end = begin + sizeof(PANELS)};
}

}  // namespace panelhost
