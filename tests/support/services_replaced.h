// For the length of a scope a module's service calls go to a table of the test's own; then to
// the module's own copy of the host's table again, even when an assertion ends the test early.
#pragma once

#include "load/module.h"

namespace gaugetest {

class ServicesReplaced {
  public:
    ServicesReplaced(panelhost::Module& module, PANELS& services) : module_(module) { module_.use_services(services); }
    ~ServicesReplaced() { module_.use_services(module_.services()); }
    ServicesReplaced(const ServicesReplaced&) = delete;
    ServicesReplaced& operator=(const ServicesReplaced&) = delete;

  private:
    panelhost::Module& module_;
};

}  // namespace gaugetest
