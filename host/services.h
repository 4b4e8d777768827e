// The host's services table (PANELS): the eleven services at the byte positions the modules
// call, every other slot a stub that journals the misuse and abandons the call. The services
// take no context: each finds its gauge by the root element or the gauge header it is given,
// so that several gauges can be open at once.
#pragma once

#include <memory>

#include "elements/drawing.h"
#include "elements/element_tree.h"
#include "failures.h"
#include "host_records.h"
#include "mouse/mouse.h"
#include "token_store.h"

namespace panelhost {

// What the services reach of one open gauge.
struct ServedGauge {
    GAUGEHDR* header;
    ELEMENT_HEADER* root;
    ElementTree& elements;
    MouseAreas& mouse;
    const TokenStore& tokens;
    const double& scale;  // the gauge's drawing scale, read at install
    const Failures& failures;
    const bool& night;                       // read at each plot
    std::unique_ptr<GaugeDrawing>& drawing;  // made at install, dropped at kill
};

// The table the host stores into every module's ImportTable.
PANELS& services_table();

// From now on the services act for this gauge. Throws HostError when its header or root
// element is served already.
void serve(ServedGauge& gauge);
void stop_serving(const ServedGauge& gauge);

}  // namespace panelhost
