// Every call of the host's into a function of a module goes through one small thunk, since a
// call the compiler makes trusts its callee: to pop exactly its arguments (the host calls
// __stdcall functions), to keep EBX, ESI, EDI and EBP, and to return with the direction
// flag clear and the x87 control word and MXCSR as they were. The thunk keeps what it
// needs outside the stack and puts those registers back whatever the callee did. Arguments
// popped wrongly (a function built for another calling convention) are an error of the
// call; a direction flag, x87 control word or MXCSR left changed is set right and told once
// per module and kind, as a warning.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "base/machine_state.h"

namespace panelhost {

namespace detail {

// What the thunk is given and gives back. The offsets are the assembly's.
struct ThunkCall {
    const void* function;
    const std::uint32_t* words;  // the arguments' words, first first
    std::uint32_t count;         // of words
    std::uint32_t float_result;  // not 0: the result is in st(0)
    std::uint32_t eax;
    std::uint32_t edx;
    double st0;
    std::uint32_t esp_at_entry;  // the thunk's stack pointer as it began
    std::uint32_t esp_returned;  // the stack pointer the callee returned with
    std::uint32_t eflags_returned;
    std::uint32_t saved_registers[4];  // EBX, ESI, EDI, EBP
    ThunkCall* outer;                  // the thunk call under way when this one began
};
static_assert(offsetof(ThunkCall, count) == 0x08);
static_assert(offsetof(ThunkCall, float_result) == 0x0c);
static_assert(offsetof(ThunkCall, eax) == 0x10);
static_assert(offsetof(ThunkCall, st0) == 0x18);
static_assert(offsetof(ThunkCall, esp_at_entry) == 0x20);
static_assert(offsetof(ThunkCall, esp_returned) == 0x24);
static_assert(offsetof(ThunkCall, eflags_returned) == 0x28);
static_assert(offsetof(ThunkCall, saved_registers) == 0x2c);
static_assert(offsetof(ThunkCall, outer) == 0x3c);

extern "C" void panelhost_thunk_call(ThunkCall* call);
// The innermost thunk call under way: a call abandoned past its thunk leaves it to the
// recovery point to put back (module_call).
extern "C" ThunkCall* panelhost_thunk_current;

// Tells what the callee did wrong and sets the machine state right (see above).
void check_return(const ThunkCall& call, const MachineState& before);

template <class Argument>
constexpr std::size_t words_of() {
    static_assert(sizeof(Argument) == 4 || std::is_same_v<Argument, double>, "a 32-bit argument or a double");
    return sizeof(Argument) / 4;
}

template <class Argument>
void put_words(std::uint32_t*& at, Argument argument) {
    std::memcpy(at, &argument, sizeof argument);
    at += words_of<Argument>();
}

}  // namespace detail

template <class Result, class... Arguments>
Result call_stdcall(Result(__stdcall* function)(Arguments...), std::type_identity_t<Arguments>... arguments) {
    std::array<std::uint32_t, (detail::words_of<Arguments>() + ... + 0)> words{};
    [[maybe_unused]] std::uint32_t* at = words.data();
    (detail::put_words(at, arguments), ...);
    detail::ThunkCall call{.function = reinterpret_cast<const void*>(function),
                           .words = words.data(),
                           .count = static_cast<std::uint32_t>(words.size()),
                           .float_result = std::is_floating_point_v<Result>};
    const MachineState before = machine_state();
    detail::panelhost_thunk_call(&call);
    detail::check_return(call, before);
    if constexpr (std::is_same_v<Result, double>) {
        return call.st0;
    } else if constexpr (!std::is_void_v<Result>) {
        static_assert(sizeof(Result) == 4, "a 32-bit result");
        Result result;
        std::memcpy(&result, &call.eax, sizeof result);
        return result;
    }
}

}  // namespace panelhost
