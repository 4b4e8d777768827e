// The host keeps the stack only 4-byte aligned when it calls a module's function. Every update
// callback, readout callback and mouse function of every built module, called with the stack
// pointer at each 4-byte step past a 16-byte boundary, gives exactly what it gives when called
// as the compiler calls it.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <span>
#include <vector>

#include "built_modules.h"
#include "generated_inputs.h"
#include "installed_gauge.h"
#include "recording_services.h"
#include "services_replaced.h"

namespace {

using reliability::GeneratedInputs;
using reliability::InstalledGauge;
using reliability::Replaced;

constexpr std::uint32_t skews[] = {0, 4, 8, 12};
constexpr std::size_t calls_per_skew = 2'000;
constexpr std::uint64_t seed = 0x57ac4a11;

// The padding below the argument words that puts the stack pointer, as the called function
// begins (its return address just pushed), `skew` bytes past a 16-byte boundary.
std::uint32_t padding_for(std::uint32_t skew, std::size_t words) {
    return (0u - skew - 4 * static_cast<std::uint32_t>(words) - 4) & 15;
}

// The call of both helpers below: keeps the stack pointer in esi, aligns the stack to 16 and
// lowers it by the padding in edx, pushes the ecx argument words at ebx (the last first),
// calls the function at edi, and puts the stack pointer back.
#define SKEWED_CALL                   \
    "movl %%esp, %%esi\n\t"           \
    "andl $-16, %%esp\n\t"            \
    "subl %%edx, %%esp\n"             \
    "1:\n\t"                          \
    "testl %%ecx, %%ecx\n\t"          \
    "jz 2f\n\t"                       \
    "pushl -4(%%ebx,%%ecx,4)\n\t"     \
    "decl %%ecx\n\t"                  \
    "jmp 1b\n"                        \
    "2:\n\t"                          \
    "call *%%edi\n\t"                 \
    "movl %%esi, %%esp"

// Calls the host-convention function at `function` with `words` as its arguments (the first
// at the lowest address), the stack at `skew`; returns the 64-bit float it leaves in st(0).
double call_for_float(const void* function, std::span<const std::uint32_t> words, std::uint32_t skew) {
    std::uint32_t padding = padding_for(skew, words.size());
    std::uint32_t count = static_cast<std::uint32_t>(words.size());
    double result;
    asm volatile(
        SKEWED_CALL
        : "=t"(result), "+c"(count), "+d"(padding)
        : "b"(words.data()), "D"(function)
        : "eax", "esi", "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7");
    return result;
}

// As call_for_float, for a function whose result is a 32-bit word in eax.
std::uint32_t call_for_word(const void* function, std::span<const std::uint32_t> words, std::uint32_t skew) {
    std::uint32_t padding = padding_for(skew, words.size());
    std::uint32_t count = static_cast<std::uint32_t>(words.size());
    std::uint32_t result;
    asm volatile(
        SKEWED_CALL
        : "=a"(result), "+c"(count), "+d"(padding)
        : "b"(words.data()), "D"(function)
        : "esi", "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7");
    return result;
}

template <class Function>
const void* address_of(Function function) {
    return reinterpret_cast<const void*>(function);
}

std::uint32_t word_of(const void* pointer) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer)); }

// The stack pointer as a host-convention function of one argument word begins.
[[gnu::naked]] std::uint32_t HOST_CALL entry_stack_pointer(std::uint32_t) {
    asm("movl %esp, %eax\n\t"
        "ret $4");
}

TEST(StackAlignment, TheSkewedCallsPutTheStackWhereTheyAreAsked) {
    const std::uint32_t words[] = {0};
    for (std::uint32_t skew : skews) EXPECT_EQ(call_for_word(address_of(entry_stack_pointer), words, skew) % 16, skew);
}

// Fails with the skew and the call when the two results differ in any bit.
void expect_same_float(double skewed, double plain, std::uint32_t skew, std::size_t call) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(skewed), std::bit_cast<std::uint64_t>(plain))
        << "stack at " << skew << " past 16, call " << call << ": got " << skewed << ", expected " << plain;
}

TEST(StackAlignment, UpdateCallbacksGiveTheSameAtEveryFourByteBoundary) {
    for (const auto& path : reliability::built_modules()) {
        SCOPED_TRACE(path.string());
        InstalledGauge gauge(path);
        std::vector<std::pair<MODULE_VAR*, UpdateCallback>> callbacks;
        for (ELEMENT_ICON* icon : gauge.functions().icons) callbacks.emplace_back(&icon->token, icon->update_callback);
        for (ELEMENT_NEEDLE* needle : gauge.functions().needles) callbacks.emplace_back(&needle->token, needle->update_callback);
        for (auto [token, callback] : callbacks) {
            GeneratedInputs inputs(seed);
            for (std::size_t call = 0; call < calls_per_skew; ++call) {
                token->value = inputs.token_value();
                const double plain = callback(token);
                const std::uint32_t words[] = {word_of(token)};
                for (std::uint32_t skew : skews) expect_same_float(call_for_float(address_of(callback), words, skew), plain, skew, call);
            }
        }
    }
}

TEST(StackAlignment, ReadoutCallbacksWriteAndGiveTheSameAtEveryFourByteBoundary) {
    for (const auto& path : reliability::built_modules()) {
        SCOPED_TRACE(path.string());
        InstalledGauge gauge(path);
        for (ELEMENT_STRING* readout : gauge.functions().strings) {
            std::vector<char> plain_text(readout->max_characters + 1u), skewed_text(plain_text.size());
            GeneratedInputs inputs(seed);
            for (std::size_t call = 0; call < calls_per_skew; ++call) {
                const double value = inputs.number();
                std::uint32_t words[2];
                std::memcpy(words, &value, sizeof words);
                const Replaced plain_buffer(readout->text, plain_text.data());
                const double plain = readout->readout_callback(value);
                for (std::uint32_t skew : skews) {
                    const Replaced skewed_buffer(readout->text, skewed_text.data());
                    expect_same_float(call_for_float(address_of(readout->readout_callback), words, skew), plain, skew, call);
                    EXPECT_EQ(skewed_text, plain_text) << "stack at " << skew << " past 16, call " << call;
                }
            }
        }
    }
}

TEST(StackAlignment, MouseFunctionsSendAndGiveTheSameAtEveryFourByteBoundary) {
    for (const auto& path : reliability::built_modules()) {
        SCOPED_TRACE(path.string());
        InstalledGauge gauge(path);
        IMAGE background{};
        const Replaced image(gauge.root().image.final, &background);
        const gaugetest::ServicesReplaced services(gauge.module(), gaugetest::recording_services());
        auto sent = [] {
            const auto events = gaugetest::recorded_key_events();
            std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
            for (const auto& e : events) pairs.emplace_back(e.event, e.value);
            return pairs;
        };
        for (const MOUSERECT* child : gauge.functions().mouse_children) {
            GeneratedInputs inputs(seed);
            for (std::size_t call = 0; call < calls_per_skew; ++call) {
                const PIXPOINT at = {inputs.coordinate(), inputs.coordinate()};
                const std::uint32_t flags = inputs.word();
                background.dim = {inputs.coordinate(), inputs.height()};
                const TOKEN_VALUE stored = inputs.token_value();
                for (ELEMENT_ICON* icon : gauge.functions().icons) icon->token.value = stored;
                const std::uint32_t service_result = inputs.word();

                PIXPOINT point = at;
                gaugetest::begin_recorded_call(service_result);
                const std::int32_t plain = child->mouse_function(&point, flags);
                const auto plain_sent = sent();
                for (std::uint32_t skew : skews) {
                    SCOPED_TRACE("stack at " + std::to_string(skew) + " past 16, call " + std::to_string(call));
                    point = at;
                    gaugetest::begin_recorded_call(service_result);
                    const std::uint32_t words[] = {word_of(&point), flags};
                    EXPECT_EQ(static_cast<std::int32_t>(call_for_word(address_of(child->mouse_function), words, skew)), plain);
                    EXPECT_EQ(sent(), plain_sent);
                }
            }
        }
    }
}

}  // namespace
