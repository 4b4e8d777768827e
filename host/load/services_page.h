// A module's own copy of the host's services table, on a page of its own that is made
// read-only once filled: a module that writes into the table it was given faults in its own
// code, and no module's write reaches the table another module calls through.
#pragma once

#include "base/loaded_modules.h"
#include "host_records.h"

namespace panelhost {

class ServicesPage {
  public:
    // Throws HostError when no page can be had.
    explicit ServicesPage(const PANELS& services);
    ~ServicesPage();
    ServicesPage(const ServicesPage&) = delete;
    ServicesPage& operator=(const ServicesPage&) = delete;

    PANELS& table() const { return *table_; }
    AddressRange range() const;

  private:
    PANELS* table_;
};

}  // namespace panelhost
