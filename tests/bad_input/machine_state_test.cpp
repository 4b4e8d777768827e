// What a call into module code may leave wrong, called through the host's thunk as every
// module function is: a stack popped by the wrong number of bytes is an error of the call,
// registers the calling convention keeps are kept, and the direction flag, the x87 control
// word and MXCSR are set back, each told once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/journal.h"
#include "base/machine_state.h"
#include "base/module_call.h"
#include "base/run_messages.h"
#include "base/stdcall_call.h"

// Functions as a module of another compiler might have them.
extern "C" {
// Two arguments, popped by neither (as a C function leaves them to its caller), or three
// words popped for two.
std::uint32_t __stdcall pops_nothing(std::uint32_t, std::uint32_t);
std::uint32_t __stdcall pops_twelve(std::uint32_t, std::uint32_t);
// Returns its argument with EBX, ESI, EDI and EBP zeroed.
std::uint32_t __stdcall clobbers_kept_registers(std::uint32_t);
// Returns with the direction flag set, 24-bit x87 precision and SSE rounding toward zero.
void __stdcall leaves_state_changed();
}
asm(R"(
    .text
_pops_nothing@8:
    xorl %eax, %eax
    ret
_pops_twelve@8:
    xorl %eax, %eax
    ret $12
_clobbers_kept_registers@4:
    movl 4(%esp), %eax
    xorl %ebx, %ebx
    xorl %esi, %esi
    xorl %edi, %edi
    xorl %ebp, %ebp
    ret $4
_leaves_state_changed@0:
    pushl $0x7f80
    ldmxcsr (%esp)
    movl $0x7f, (%esp)
    fldcw (%esp)
    popl %eax
    std
    ret
)");

namespace {

using panelhost::call_module;
using panelhost::call_stdcall;

bool direction_flag_set() {
    std::uint32_t flags = 0;
    asm volatile("pushfl\n\tpopl %0" : "=r"(flags));
    return flags & 0x400;
}

TEST(MachineState, ArgumentsPoppedWronglyAreAnErrorOfTheCall) {
    panelhost::Journal journal;
    const struct {
        std::uint32_t(__stdcall* function)(std::uint32_t, std::uint32_t);
        const char* told;
    } cases[] = {
        {pops_nothing, "callee: returned popping 0 bytes of arguments, where a __stdcall function pops its 8"},
        {pops_twelve, "callee: returned popping 12 bytes of arguments, where a __stdcall function pops its 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        volatile std::uint32_t sentinel = 0xdeadbeef;
        try {
            call_module(journal, "callee", [&] { return call_stdcall(c.function, 1, 2); });
            ADD_FAILURE() << "no error";
        } catch (const panelhost::HostError& error) {
            EXPECT_EQ(std::string(error.what()), c.told);
        }
        EXPECT_EQ(sentinel, 0xdeadbeefu) << "the host's frame as it was";
    }
}

TEST(MachineState, TheRegistersACallKeepsAreKept) {
    panelhost::Journal journal;
    volatile std::uint32_t sentinel = 0xdeadbeef;
    EXPECT_EQ(call_module(journal, "callee", [] { return call_stdcall(clobbers_kept_registers, 41); }), 41u);
    EXPECT_EQ(sentinel, 0xdeadbeefu);
}

TEST(MachineState, TheDirectionFlagAndTheControlWordsAreSetBackAndToldOnce) {
    std::vector<std::string> heard;
    panelhost::on_warning([&](const std::string& message) { heard.push_back(message); });
    panelhost::Journal journal;
    const panelhost::MachineState before = panelhost::machine_state();
    for (int call = 0; call < 2; ++call) {
        call_module(journal, "callee", [] { call_stdcall(leaves_state_changed); });
        const panelhost::MachineState after = panelhost::machine_state();
        EXPECT_EQ(after.x87_control, before.x87_control);
        EXPECT_EQ(after.mxcsr, before.mxcsr);
        EXPECT_FALSE(direction_flag_set());
    }
    panelhost::on_warning(nullptr);
    ASSERT_EQ(heard.size(), 3u) << "once for each, of two calls";
    EXPECT_EQ(heard[0], "callee returned with the direction flag set; the host set it back");
    EXPECT_EQ(heard[1].rfind("callee changed the x87 control word, ", 0), 0u) << heard[1];
    EXPECT_EQ(heard[2].rfind("callee changed MXCSR, ", 0), 0u) << heard[2];
}

// The host's own code may throw inside a call, before any module frame: the call ends as
// any other, and leaves no call under way behind it.
TEST(MachineState, ACallThatTheHostThrowsOutOfIsLeftWhole) {
    panelhost::Journal journal;
    EXPECT_THROW(call_module(journal, "thrown", [] { throw panelhost::HostError("thrown"); }), panelhost::HostError);
    EXPECT_FALSE(panelhost::in_module_call());
    EXPECT_EQ(panelhost::active_call_name(), "module code");
    EXPECT_EQ(call_module(journal, "callee", [] { return call_stdcall(clobbers_kept_registers, 7); }), 7u);
}

}  // namespace
