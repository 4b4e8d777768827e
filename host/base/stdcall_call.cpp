#include "base/stdcall_call.h"

#include <set>
#include <string>

#include "base/loaded_modules.h"
#include "base/module_call.h"
#include "base/run_messages.h"

namespace panelhost::detail {
ThunkCall* panelhost_thunk_current = nullptr;
}  // namespace panelhost::detail

// void panelhost_thunk_call(ThunkCall* call), cdecl: pushes the words last first, calls the
// function, and keeps what it returned with, before it restores the stack pointer and the
// registers from the record that the global names, which no callee reaches.
asm(R"(
    .text
    .globl _panelhost_thunk_call
    .def _panelhost_thunk_call; .scl 2; .type 32; .endef
_panelhost_thunk_call:
    movl 4(%esp), %eax
    movl %ebx, 0x2c(%eax)
    movl %esi, 0x30(%eax)
    movl %edi, 0x34(%eax)
    movl %ebp, 0x38(%eax)
    movl %esp, 0x20(%eax)
    movl _panelhost_thunk_current, %edx
    movl %edx, 0x3c(%eax)
    movl %eax, _panelhost_thunk_current
    movl 0x08(%eax), %ecx
    movl 0x04(%eax), %edx
1:  testl %ecx, %ecx
    jz 2f
    pushl -4(%edx,%ecx,4)
    decl %ecx
    jmp 1b
2:  call *(%eax)
    movl _panelhost_thunk_current, %ecx
    movl %eax, 0x10(%ecx)
    movl %edx, 0x14(%ecx)
    movl %esp, 0x24(%ecx)
    movl 0x20(%ecx), %esp
    pushfl
    popl 0x28(%ecx)
    cld
    cmpl $0, 0x0c(%ecx)
    je 3f
    fstpl 0x18(%ecx)
3:  movl 0x3c(%ecx), %edx
    movl %edx, _panelhost_thunk_current
    movl 0x2c(%ecx), %ebx
    movl 0x30(%ecx), %esi
    movl 0x34(%ecx), %edi
    movl 0x38(%ecx), %ebp
    ret
)");

namespace panelhost::detail {

namespace {

constexpr std::uint32_t direction_flag = 0x400;

// Tells a misuse of the module's once for each kind.
void tell_once(const void* function, const std::string& kind, const std::string& what) {
    LoadedModule* module = loaded_module_at(reinterpret_cast<std::uintptr_t>(function));
    static std::set<std::string> told_of_others;  // functions in no loaded module: the tests' own
    if (!(module ? module->told : told_of_others).insert(kind).second) return;
    warn((module ? module->name + ": " : std::string()) + active_call_name() + " " + what + "; the host set it back");
}

}  // namespace

void check_return(const ThunkCall& call, const MachineState& before) {
    const std::int64_t arguments_bytes = 4 * std::int64_t{call.count};
    const std::int64_t popped = arguments_bytes + (std::int64_t{call.esp_returned} - call.esp_at_entry);
    if (popped != arguments_bytes) {
        report_error("returned popping " + std::to_string(popped) +
                     " bytes of arguments, where a __stdcall function pops its " + std::to_string(arguments_bytes));
    }
    if (call.eflags_returned & direction_flag) {
        tell_once(call.function, "direction flag", "returned with the direction flag set");
    }
    const std::vector<MachineStateChange> changes = machine_state_changes(before, machine_state());
    if (changes.empty()) return;
    restore_machine_state(before);
    for (const MachineStateChange& change : changes) {
        tell_once(call.function, change.what, "changed " + std::string(change.what) + ", " + change.how);
    }
}

}  // namespace panelhost::detail
