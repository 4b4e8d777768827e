// What a gauge's own functions must never do, checked on the outcome of one call. The same
// checks serve the property tests on the built modules and the fuzz targets on a native build
// of the gauge sources. Each returns what is wrong, naming the input, or an empty string when
// the call kept its contract.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host_records.h"

namespace gaugetest {

// An icon's update callback, called with the icon's token record as the host had filled it
// (`filled`): the result is the index of one of its images, a whole number from 0 to N - 1,
// and the record is left as it was.
std::string check_icon_update(const ELEMENT_ICON& icon, const MODULE_VAR& filled, double image);

// A needle's update callback: the value lies on the scale, 0 to 330, never a NaN, and the token
// record is left as it was.
std::string check_needle_update(const ELEMENT_NEEDLE& needle, const MODULE_VAR& filled, double knots);

// How a 64-bit float comes back from a call: natively in a register that keeps every bit; from
// the 32-bit Windows modules on the x87 register stack, whose load from memory sets the quiet
// bit of a signalling NaN, so that the caller cannot get it back unchanged.
enum class FloatReturn { exact, x87 };

// A readout callback, given `argument`, wrote into `text_buffer` (the string's characters and
// the terminator): the text is the argument truncated, held at -99 or 999 beyond what three
// characters show, a NaN as 000; the result is the argument, bit for bit.
std::string check_readout(double argument, double result, std::span<const char> text_buffer, FloatReturn returned);

struct SentKeyEvent {
    std::uint32_t event;
    std::uint32_t value;
};

// One call of a mouse function as the host made it.
struct MouseCall {
    PIXPOINT point;
    std::uint32_t mouse_flags;
    std::int32_t background_height_px;  // what the root's image record said
    TOKEN_VALUE stored;                 // what the host last stored in the gauge's icon token records
    std::uint32_t service_result;       // what trigger_key_event answered
};

struct MouseOutcome {
    std::span<const SentKeyEvent> sent;
    std::size_t other_service_calls;  // of services other than trigger_key_event
    std::int32_t result;
    PIXPOINT point_after;  // the host's point after the call
};

// The roles of a module's mouse functions, in mouse-area list order; none for a module that
// has no mouse function.
std::span<const std::string_view> mouse_function_roles(std::string_view module_name);

// A mouse function with one of those roles: exactly one key event, the one its role sends, with
// a value in its range, no other service, the result its role returns, and the host's point
// left as it was.
std::string check_mouse_call(std::string_view role, const MouseCall& call, const MouseOutcome& outcome);

}  // namespace gaugetest
