/*
 * Reads, restores and compares the x87 and SSE control state through inline assembly. Snapshots
 * carry the MXCSR exception flags as zero, which both restoring and comparing rely on.
 */
#include "base/machine_state.h"

#include "base/text_format.h"

namespace panelhost {

namespace {

// MXCSR's six sticky exception flags, bits 0 to 5.
constexpr std::uint32_t mxcsr_exception_flags = 0x3f;

}  // namespace

MachineState machine_state() {
    MachineState state{};
    asm volatile("fnstcw %0" : "=m"(state.x87_control));
    asm volatile("stmxcsr %0" : "=m"(state.mxcsr));
    // 0x1fa1 becomes 0x1f80, so flags raised by arithmetic never count as a change.
    state.mxcsr &= ~mxcsr_exception_flags;
    return state;
}

void restore_machine_state(const MachineState& state) {
    std::uint32_t mxcsr = 0;
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    // Flags raised since the snapshot survive: 0x21 now and 0x1f80 saved load 0x1fa1.
    mxcsr = (mxcsr & mxcsr_exception_flags) | state.mxcsr;
    // The direction flag is not in the snapshot, so it is cleared outright.
    asm volatile("cld\n\tfldcw %0\n\tldmxcsr %1" : : "m"(state.x87_control), "m"(mxcsr) : "memory");
}

std::vector<MachineStateChange> machine_state_changes(const MachineState& before, const MachineState& after) {
    std::vector<MachineStateChange> changes;
    if (after.x87_control != before.x87_control) {
        changes.push_back({"the x87 control word", hex(before.x87_control) + " to " + hex(after.x87_control)});
    }
    if (after.mxcsr != before.mxcsr) changes.push_back({"MXCSR", hex(before.mxcsr) + " to " + hex(after.mxcsr)});
    return changes;
}

}  // namespace panelhost
