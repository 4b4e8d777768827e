// Every call from the host into a module's code (module init and deinit, gauge routines,
// update and readout callbacks, mouse functions) runs through call_module. The call names
// the journal that receives the service calls the module makes meanwhile, since the services
// take no context; it gathers the errors that those services meet, since a service cannot
// throw back through module code; and it holds a recovery point, since after some misuses
// (a slot of the table that has no service, an install that could not attach the
// background) the module cannot go on, and the host abandons the call there.
#pragma once

#include <csetjmp>
#include <string>
#include <type_traits>
#include <vector>

#include "base/error.h"
#include "base/journal.h"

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

namespace detail {

struct CallScope {
    Journal& journal;
    CallName what;
    CallScope* outer = nullptr;
    std::vector<std::string> errors;
    std::jmp_buf recovery;
    // Set where module code faulted inside this call or a call it made: that call's name
    // and the faulting instruction's address.
    std::string faulted_in;
    const void* fault_address = nullptr;
};

// Throws ModuleFault once any module has faulted: no module code runs after that.
void check_no_fault(const CallScope& scope);
void enter(CallScope& scope);
// Leaves the innermost scope; throws HostError naming what the services met.
void leave(CallScope& scope);

}  // namespace detail

// A fault (an access violation, an illegal instruction, a division by zero) in module code,
// or in the host's services while module code called them. The module's state is lost, so
// the host calls no module code after one; what it reports is "module faulted in
// <call> at <address>".
class ModuleFault : public HostError {
  public:
    using HostError::HostError;
};

// Whether any module has faulted in this process.
bool module_faulted();

// Runs `call`, which calls into module code, and returns its result. Throws HostError when a
// service met an error meanwhile or the module had to be abandoned, and ModuleFault when the
// module faulted: the fault is caught, every module frame of the call abandoned.
template <class Call>
auto call_module(Journal& journal, CallName what, Call&& call) {
    using Result = std::invoke_result_t<Call&>;
    if constexpr (std::is_void_v<Result>) {
        detail::CallScope scope{.journal = journal, .what = std::move(what)};
        detail::check_no_fault(scope);
        if (setjmp(scope.recovery) == 0) {
            detail::enter(scope);
            call();
        }
        detail::leave(scope);
    } else {
        // Kept outside the frame that the module may be abandoned back into.
        Result result{};
        call_module(journal, std::move(what), [&] { result = call(); });
        return result;
    }
}

// For the services, which run inside a call into module code:
// the journal of the innermost call, or null outside any;
Journal* active_journal();
// notes an error for the innermost call to report when it returns;
void report_error(std::string message);
// abandons the innermost call: a jump back to its recovery point, past the module's frames.
// The caller holds nothing that needs destroying.
[[noreturn]] void abandon_call();

}  // namespace panelhost
