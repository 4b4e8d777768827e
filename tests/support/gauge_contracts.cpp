/*
 * Judges the recorded outcome of one gauge callback call and words the first breach found as a
 * message that carries the input. The icon, needle and readout checks stand alone and compare
 * ranges and bit patterns. Mouse calls go by role name: `mouse_function_roles` gives a module's
 * names, and `check_mouse_call` looks a name up in `roles`, tests what holds for every role, then
 * hands the one event to that role's own check. A name listed for a module must therefore have a
 * row in `roles` too, or its calls are reported as having no contract. The tables are constant, so
 * calls share no changing state.
 */
#include "gauge_contracts.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>

namespace gaugetest {

namespace {

// The attribute lets the compiler check the arguments against the format. `vsnprintf` stops at 511
// characters and a terminator, so a long list of sent events is cut short instead of overrunning
// the buffer.
[[gnu::format(printf, 1, 2)]] std::string text(const char* format, ...) {
    char line[512];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    return line;
}

template <class Value>
unsigned long long bits_of(const Value& value) {
    static_assert(sizeof(Value) == sizeof(std::uint64_t));
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Compares bytes, not values: a NaN matches itself, while 0.0 and -0.0 differ.
template <class Value>
bool same_bits(const Value& a, const Value& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

constexpr double full_scale_knots = 330.0;
constexpr int lowest_shown = -99;
constexpr int highest_shown = 999;
constexpr std::int32_t lever_top = 16384;
// As a lever's lowest value this makes the lower comparison in `lever` never true, which leaves
// the upper limit and the side-of-rest test.
constexpr std::int32_t no_lower_bound = std::numeric_limits<std::int32_t>::min();
constexpr std::uint64_t quiet_bit = 0x0008000000000000;

// The quiet bit is the top bit of a double's fraction. It is clear in infinities and many ordinary
// numbers as well, so the NaN test has to accompany it.
bool signalling_nan(double value) { return std::isnan(value) && (bits_of(value) & quiet_bit) == 0; }

// The number a readout stands for: truncated toward zero, a NaN as 0, held to what it shows.
int shown_value(double value) {
    // A NaN fails both comparisons below and would reach the cast to int, which is undefined for
    // it.
    if (std::isnan(value)) return 0;
    const double truncated = std::trunc(value);
    // Clamping happens while the value is still a double, because casting one that int cannot hold
    // is undefined. -99.7 truncates to -99 and stays, -100.0 is held at -99, and 999.9 gives 999.
    if (truncated < lowest_shown) return lowest_shown;
    if (truncated > highest_shown) return highest_shown;
    return static_cast<int>(truncated);
}

std::string describe(const MouseCall& call, const MouseOutcome& outcome) {
    std::string sent;
    for (const SentKeyEvent& event : outcome.sent) {
        sent += text("%s%#x value %d", sent.empty() ? "" : ", ", event.event, static_cast<std::int32_t>(event.value));
    }
    return text("point (%d, %d), flags %08x, background height %d, stored %016llx, service result %u: sent [%s], "
                "returned %d",
                call.point.x, call.point.y, call.mouse_flags, call.background_height_px, bits_of(call.stored),
                call.service_result, sent.c_str(), outcome.result);
}

// What a role's one key event and result must be; empty when they are right.
using RoleCheck = std::string (*)(const MouseCall& call, const SentKeyEvent& sent, std::int32_t result);

// A lever: its own event, a value from `lowest` to 16384 on the side of rest that the pointer
// lies on relative to the gauge's bottom edge (a value that wrapped around would not be), 0
// returned.
template <std::uint32_t lever_event, std::int32_t lowest>
std::string lever(const MouseCall& call, const SentKeyEvent& sent, std::int32_t result) {
    // The event carries its value as an unsigned word: 0xfffff000 is read here as -4096, the
    // lowest value the power lever may send.
    const auto value = static_cast<std::int32_t>(sent.value);
    if (sent.event != lever_event) return text("not the lever's event %#x", lever_event);
    if (value < lowest || value > lever_top) return text("value out of the lever's range %d to %d", lowest, lever_top);
    // A height of 0 would make the division meaningless, so the side test is skipped. With height
    // 200, y 150 gives 0.25 and forbids a negative value; y 250 gives -0.25 and forbids a positive
    // one. The value 0 passes on both sides.
    if (call.background_height_px != 0) {
        const double above_bottom =
            (static_cast<double>(call.background_height_px) - call.point.y) / call.background_height_px;
        if ((above_bottom > 0 && value < 0) || (above_bottom < 0 && value > 0)) {
            return "value on the wrong side of rest for the pointer's height";
        }
    }
    if (result != 0) return "returned non-zero";
    return {};
}

// A selector button: the selector's event with the button's own value, 0 returned.
template <std::uint32_t button_value>
std::string selector_button(const MouseCall&, const SentKeyEvent& sent, std::int32_t result) {
    if (sent.event != 0x101fc || sent.value != button_value) return text("not event 0x101fc with value %u", button_value);
    if (result != 0) return "returned non-zero";
    return {};
}

// The FUEL button: event 0x101a4 while the stored value compares equal to 0 as a 64-bit float
// (or is a NaN), else 0x101a3, with the value 0; the service's result returned.
std::string fuel_button(const MouseCall& call, const SentKeyEvent& sent, std::int32_t result) {
    const double stored = call.stored.number;
    // The NaN test is needed because a NaN never compares equal to 0.0. -0.0 does compare equal,
    // so it also expects 0x101a4.
    const std::uint32_t expected = std::isnan(stored) || stored == 0.0 ? 0x101a4 : 0x101a3;
    if (sent.event != expected || sent.value != 0) return text("not event %#x with value 0", expected);
    // The unsigned answer is compared as the signed word a mouse function returns, so 0xffffffff
    // is expected back as -1.
    if (result != static_cast<std::int32_t>(call.service_result)) return "did not return the service's result";
    return {};
}

struct Role {
    std::string_view name;
    RoleCheck check;
};

// The template arguments carry what differs between roles of one sort: event and lowest value for
// levers, the value sent for selector buttons. Each instance has the plain `RoleCheck` signature
// and so fits in the table.
constexpr Role roles[] = {
    {"power_lever", lever<0x1011c, -4096>},
    {"prop_lever", lever<0x10183, no_lower_bound>},
    {"condition_lever", lever<0x1017f, no_lower_bound>},
    {"fuel_button", fuel_button},
    {"left_button", selector_button<0>},
    {"right_button", selector_button<12>},
};

constexpr std::string_view powerquad_roles[] = {"power_lever", "prop_lever", "condition_lever"};
constexpr std::string_view ignitepanel_roles[] = {"fuel_button"};
constexpr std::string_view splitswitch_roles[] = {"left_button", "right_button"};

struct ModuleRoles {
    std::string_view module_name;
    std::span<const std::string_view> roles;
};

constexpr ModuleRoles module_roles[] = {
    {"powerquad", powerquad_roles},
    {"ignitepanel", ignitepanel_roles},
    {"splitswitch", splitswitch_roles},
};

}  // namespace

std::string check_icon_update(const ELEMENT_ICON& icon, const MODULE_VAR& filled, double image) {
    // Written as a negated conjunction so that a NaN, which fails every comparison, is reported.
    // With 4 images, 0 and 3 pass, 2.5 fails the truncation test and 4 fails the range.
    if (!(image >= 0.0 && image < icon.number_of_images && std::trunc(image) == image)) {
        return text("token value %016llx: image %a is not a whole number from 0 to %u", bits_of(filled.value), image,
                    icon.number_of_images - 1);
    }
    // `filled` is the record as it stood before the call and `icon.token` as it stands after, so
    // any changed byte shows.
    if (!same_bits(filled, icon.token)) return text("token value %016llx: wrote into its token record", bits_of(filled.value));
    return {};
}

std::string check_needle_update(const ELEMENT_NEEDLE& needle, const MODULE_VAR& filled, double knots) {
    if (!(knots >= 0.0 && knots <= full_scale_knots)) {
        return text("token value %016llx: needle value %a is off the scale 0 to %g", bits_of(filled.value), knots,
                    full_scale_knots);
    }
    if (!same_bits(filled, needle.token)) {
        return text("token value %016llx: wrote into its token record", bits_of(filled.value));
    }
    return {};
}

std::string check_readout(double argument, double result, std::span<const char> text_buffer, FloatReturn returned) {
    // With `x87`, the signalling NaN 7ff0000000000001 must come back as 7ff8000000000001; with
    // `exact` it must come back unchanged. Other arguments keep their bits in both modes.
    const std::uint64_t expected_bits =
        bits_of(argument) | (returned == FloatReturn::x87 && signalling_nan(argument) ? quiet_bit : 0);
    if (bits_of(result) != expected_bits) {
        return text("value %016llx: returned %016llx", bits_of(argument), bits_of(result));
    }
    // The terminator must be found inside the buffer first, since `strcmp` and the `%s` below
    // would otherwise read past its end.
    const void* terminator = std::memchr(text_buffer.data(), '\0', text_buffer.size());
    if (terminator == nullptr) {
        return text("value %016llx: no terminator within the %u bytes of the text buffer", bits_of(argument),
                    static_cast<unsigned>(text_buffer.size()));
    }
    char expected[16];
    // The width of three counts the minus sign: 7 gives "007" and -5 gives "-05". -0.5 truncates
    // to zero and gives "000".
    std::snprintf(expected, sizeof expected, "%03d", shown_value(argument));
    if (std::strcmp(text_buffer.data(), expected) != 0) {
        return text("value %016llx (%a): shows \"%s\", expected \"%s\"", bits_of(argument), argument, text_buffer.data(),
                    expected);
    }
    return {};
}

std::span<const std::string_view> mouse_function_roles(std::string_view module_name) {
    for (const ModuleRoles& module : module_roles) {
        if (module.module_name == module_name) return module.roles;
    }
    return {};
}

std::string check_mouse_call(std::string_view role, const MouseCall& call, const MouseOutcome& outcome) {
    const Role* known = nullptr;
    for (const Role& candidate : roles) {
        if (candidate.name == role) known = &candidate;
    }
    // A string_view need not end in a null, so its length is passed as the precision, which printf
    // takes as an int.
    if (known == nullptr) return text("no contract for a mouse function with the role %.*s", int(role.size()), role.data());
    // This must come before the role's check, because `front()` on an empty span is undefined.
    if (outcome.sent.size() != 1) return describe(call, outcome) + ": not exactly one key event";
    if (outcome.other_service_calls != 0) return describe(call, outcome) + ": called a service other than trigger_key_event";
    if (!same_bits(outcome.point_after, call.point)) return describe(call, outcome) + ": wrote into the host's point";
    const std::string wrong = known->check(call, outcome.sent.front(), outcome.result);
    if (!wrong.empty()) return describe(call, outcome) + ": " + wrong;
    return {};
}

}  // namespace gaugetest
