#include "base/module_call.h"

#include <windows.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>

#include "base/error.h"
#include "base/text_format.h"

namespace panelhost {

namespace {
// Calls nest (a routine calls a service, which calls the module's callback); the host runs
// every call on one thread.
detail::CallScope* innermost = nullptr;
bool faulted = false;

bool is_fault(DWORD code) {
    switch (code) {
        case EXCEPTION_ACCESS_VIOLATION:
        case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
        case EXCEPTION_DATATYPE_MISALIGNMENT:
        case EXCEPTION_ILLEGAL_INSTRUCTION:
        case EXCEPTION_IN_PAGE_ERROR:
        case EXCEPTION_INT_DIVIDE_BY_ZERO:
        case EXCEPTION_INT_OVERFLOW:
        case EXCEPTION_PRIV_INSTRUCTION:
        case EXCEPTION_STACK_OVERFLOW:
        case EXCEPTION_FLT_DIVIDE_BY_ZERO:
        case EXCEPTION_FLT_INVALID_OPERATION:
        case EXCEPTION_FLT_OVERFLOW:
        case EXCEPTION_FLT_STACK_CHECK:
        case EXCEPTION_FLT_UNDERFLOW:
            return true;
        default:
            return false;
    }
}

// Seen first of all handlers, before any frame's: a fault inside a call into module code
// jumps back to the outermost call's recovery point, past every module frame of it, and
// is reported there. Other exceptions, and faults outside module calls, pass on.
LONG CALLBACK on_fault(EXCEPTION_POINTERS* exception) {
    if (!innermost || !is_fault(exception->ExceptionRecord->ExceptionCode)) return EXCEPTION_CONTINUE_SEARCH;
    detail::CallScope* outermost = innermost;
    while (outermost->outer) outermost = outermost->outer;
    outermost->fault_address = exception->ExceptionRecord->ExceptionAddress;
    outermost->faulted_in = innermost->what.text();
    innermost = outermost;
    faulted = true;
    std::longjmp(outermost->recovery, 1);
}

}  // namespace

bool module_faulted() { return faulted; }

namespace detail {

void check_no_fault(const CallScope& scope) {
    if (faulted) throw ModuleFault(scope.what.text() + ": not called, since a module has faulted");
}

void enter(CallScope& scope) {
    static const PVOID handler = AddVectoredExceptionHandler(1, on_fault);
    (void)handler;
    scope.outer = innermost;
    innermost = &scope;
}

void leave(CallScope& scope) {
    innermost = scope.outer;
    if (scope.fault_address) {
        throw ModuleFault("module faulted in " + scope.faulted_in + " at " +
                          hex(reinterpret_cast<std::uintptr_t>(scope.fault_address)));
    }
    if (scope.errors.empty()) return;
    std::string message = scope.what.text() + ": " + scope.errors.front();
    for (std::size_t i = 1; i < scope.errors.size(); ++i) message += "; " + scope.errors[i];
    throw HostError(message);
}

}  // namespace detail

Journal* active_journal() { return innermost ? &innermost->journal : nullptr; }

void report_error(std::string message) {
    if (innermost) {
        innermost->errors.push_back(std::move(message));
    } else {
        std::fprintf(stderr, "panel host: %s (outside any call into a module)\n", message.c_str());
    }
}

void abandon_call() {
    if (!innermost) {
        std::fputs("panel host: a module called a service outside any call from the host\n", stderr);
        std::abort();
    }
    if (innermost->errors.empty()) innermost->errors.emplace_back("the call was abandoned");
    std::longjmp(innermost->recovery, 1);
}

}  // namespace panelhost
