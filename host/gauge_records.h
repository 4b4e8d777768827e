// The records of a gauge that the host follows from its header before any of the gauge's
// code runs: the element list, each element's record and its next list, failure list and
// kind's own tables, all where the module was mapped and the host may read (and, for what
// install fills, write) them.
#pragma once

#include "host_records.h"

namespace panelhost {

class Module;

// The gauge's root element, once every record reached from its header has been checked.
// Throws HostError naming the module, the gauge, the record and the field.
ELEMENT_HEADER& checked_root(const Module& module, const GAUGEHDR& header);

}  // namespace panelhost
