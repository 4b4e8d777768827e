// A services table that stands in for the host's around direct calls of a module's own
// functions: it records the key events sent and answers them with a chosen result; a call of
// any other service is counted as misuse and does nothing. Serves the property tests on the
// built modules and the fuzz targets on a native build of the gauge sources alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "gauge_contracts.h"
#include "host_records.h"

namespace gaugetest {

// The table to store into a module's ImportTable.
PANELS& recording_services();
// Forgets what was recorded; trigger_key_event answers `service_result` from now on.
void begin_recorded_call(std::uint32_t service_result);
// The key events sent since begin_recorded_call, in order.
std::span<const SentKeyEvent> recorded_key_events();
// How many calls of other services there were since then.
std::size_t recorded_other_service_calls();

}  // namespace gaugetest
