// The processor state that the host's code counts on across a call into module code and
// that a module may leave changed: the x87 control word (precision, rounding, masked
// exceptions), the SSE control and status word (rounding, masked exceptions, denormals) and
// the direction flag, which the calling convention has clear at every call and return.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace panelhost {

struct MachineState {
    std::uint16_t x87_control;
    std::uint32_t mxcsr;
};

// The state now; the exception flags of MXCSR, which any arithmetic sets, left out.
MachineState machine_state();
// Puts the state back and clears the direction flag.
void restore_machine_state(const MachineState& state);

// What changed from `before` to `after`: which word ("the x87 control word") and how ("0x27f
// to 0x7f"); empty when nothing did.
struct MachineStateChange {
    const char* what;
    std::string how;
};
std::vector<MachineStateChange> machine_state_changes(const MachineState& before, const MachineState& after);

}  // namespace panelhost
