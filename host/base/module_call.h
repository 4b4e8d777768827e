// Every call from the host into a module's code (DllMain as the loader calls it at load and
// unload, module init and deinit, gauge routines, update and readout callbacks, mouse
// functions) runs through call_module. The call names the journal that receives the service
// calls the module makes meanwhile, since the services take no context; it gathers the
// errors that those services meet, since a service cannot throw back through module code;
// and it holds a recovery point, since after some misuses (a slot of the table that has no
// service, an install that could not attach the background) the module cannot go on, and
// the host abandons the call there.
//
// What the module may leave wrong is set right as the call ends: the x87 control word,
// MXCSR and the direction flag as they were before it. What ends the call at once is a
// failure of the module's, after which no module code runs in the process: a fault, a stack
// overflow, an exception that leaves module code unhandled (a C++ exception, say), or a call
// that outlasts the time limit (watchdog.h). A fault on another thread, in a module's code
// or on a thread a module started, and an exit of the process from module code, end the
// run (run_messages.h).
#pragma once

#include <csetjmp>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "base/error.h"
#include "base/journal.h"
#include "base/machine_state.h"

namespace panelhost {

// What a call is named in an error ("wheellamps install"): a text, or a function that
// returns one, which is called only when there is an error to name, so that the calls made
// every frame build no text.
class CallName {
  public:
    CallName(std::string text) : text_(std::move(text)) {}
    CallName(const char* text) : text_(text) {}
    template <class Describe>
        requires std::is_invocable_r_v<std::string, const Describe&>
    CallName(const Describe& describe)
        : describe_([](const void* context) { return (*static_cast<const Describe*>(context))(); }),
          context_(&describe) {}

    std::string text() const { return describe_ ? describe_(context_) : text_; }

  private:
    std::string text_;
    std::string (*describe_)(const void*) = nullptr;
    const void* context_ = nullptr;  // the function, alive for the length of the call
};

// Whose code the call runs: the module's, called by the host; or the module's DllMain, called
// by the system's loader from LoadLibrary or FreeLibrary, which handles what DllMain raises
// itself and holds the loader's lock throughout.
enum class CallKind { module, loader };

namespace detail {

struct ThunkCall;

// An exception handler's frame as the system's dispatcher walks the chain of them, laid out
// as the C runtime's own frames are: longjmp reads a frame's try level, -1 for none.
struct HandlerFrame {
    HandlerFrame* next;
    void* handler;
    const void* scope_table = nullptr;
    std::int32_t try_level = -1;
};

struct CallScope {
    Journal& journal;
    CallName what;
    CallKind kind = CallKind::module;
    CallScope* outer = nullptr;
    std::vector<std::string> errors;
    std::jmp_buf recovery;
    // Set where module code failed inside this call or a call it made: what is told.
    std::string failure;
    bool stack_overflowed = false;
    // As the call began: the machine state, the thunk call under way, and the handler
    // frame that catches what leaves module code unhandled.
    MachineState machine{};
    ThunkCall* thunk = nullptr;
    HandlerFrame handler_frame{};
};

// Throws ModuleFault once any module has failed: no module code runs after that.
void check_no_fault(const CallScope& scope);
void enter(CallScope& scope);
// Leaves the innermost scope, putting back what its call may have left wrong.
void unlink(CallScope& scope);
// Leaves it so, then throws HostError naming what the services met, or ModuleFault.
void leave(CallScope& scope);

}  // namespace detail

// A failure of module code (see above), or a fault in the host's services while module code
// called them. The module's state is lost, so the host calls no module code after one; what
// it reports names the cause: "module faulted in <call> at <address>", "module overflowed
// the stack in <call> at <address>", "module raised a C++ exception in <call>", "module hung
// in <call> for <limit> s".
class ModuleFault : public HostError {
  public:
    using HostError::HostError;
};

// Whether any module has failed in this process; what the first failure was, as told.
bool module_faulted();
const std::string& module_failure();

// Runs `call`, which calls into module code, and returns its result. Throws HostError when a
// service met an error meanwhile or the module had to be abandoned, and ModuleFault when the
// module failed: the failure is caught, every module frame of the call abandoned.
template <class Call>
auto call_module(Journal& journal, CallName what, Call&& call, CallKind kind = CallKind::module) {
    using Result = std::invoke_result_t<Call&>;
    if constexpr (std::is_void_v<Result>) {
        detail::CallScope scope{.journal = journal, .what = std::move(what), .kind = kind};
        detail::check_no_fault(scope);
        if (setjmp(scope.recovery) == 0) {
            detail::enter(scope);
            try {
                call();
            } catch (...) {
                // Thrown by the host's own code in the call, before any module frame.
                detail::unlink(scope);
                throw;
            }
        }
        detail::leave(scope);
    } else {
        // Kept outside the frame that the module may be abandoned back into.
        Result result{};
        call_module(journal, std::move(what), [&] { result = call(); }, kind);
        return result;
    }
}

// For the services, which run inside a call into module code:
// the journal of the innermost call, or null outside any;
Journal* active_journal();
// whether this thread is the host's, the one that calls module code (any, before the first
// call);
bool on_host_thread();
// whether this thread is inside a call into module code, the host's;
bool in_module_call();
// the calls under way, outermost first ("speeddial update, in needle (bitmap 0x1001) update
// callback"), or "module code" outside any;
std::string active_call_name();
// notes an error for the innermost call to report when it returns;
void report_error(std::string message);
// abandons the innermost call: a jump back to its recovery point, past the module's frames.
// The caller holds nothing that needs destroying.
[[noreturn]] void abandon_call();

}  // namespace panelhost
