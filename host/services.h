// The host's services table (PANELS): the eleven services at the byte positions the modules
// call, every other slot a stub that journals the misuse and abandons the call. Each
// service is a thin entry point that hands the call to the open gauge it belongs to.
#pragma once

#include "host_records.h"

namespace panelhost {

class Gauge;

// The table the host stores into every module's ImportTable.
PANELS& services_table();

// From now on the services act for this gauge. Throws HostError when its header or root
// element is served already.
void serve(Gauge& gauge);
void stop_serving(const Gauge& gauge);

}  // namespace panelhost
