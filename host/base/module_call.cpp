#include "base/module_call.h"

#include <windows.h>

#include <excpt.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>

#include "base/error.h"
#include "base/loaded_modules.h"
#include "base/run_messages.h"
#include "base/stack_floor.h"
#include "base/stdcall_call.h"
#include "base/text_format.h"
#include "base/thread_block.h"
#include "base/watchdog.h"

namespace panelhost {

namespace {

// Calls nest (a routine calls a service, which calls the module's callback); the host runs
// every call on one thread, the one that made the outermost.
detail::CallScope* innermost = nullptr;
DWORD calling_thread = 0;
bool faulted = false;
std::string first_failure;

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

// The codes with which compilers' runtimes raise a C++ exception (or a Delphi one) as a
// system exception: Microsoft's ("msc"), GCC's SEH-based unwinder's (" GCC"), Borland
// C++'s and Delphi's.
bool is_cxx_exception(DWORD code) {
    return code == 0xe06d7363 || code == 0x20474343 || code == 0x0eedfae6 || code == 0x0eedfade;
}

detail::CallScope* outermost_scope() {
    detail::CallScope* outermost = innermost;
    while (outermost && outermost->outer) outermost = outermost->outer;
    return outermost;
}

bool on_calling_thread() { return GetCurrentThreadId() == calling_thread; }

// Ends the call with the failure: a jump back to the outermost call's recovery point, past
// every module frame of it.
[[noreturn]] void fail(std::string failure) {
    detail::CallScope* outermost = outermost_scope();
    if (!faulted) first_failure = failure;
    outermost->failure = std::move(failure);
    innermost = outermost;
    faulted = true;
    std::longjmp(outermost->recovery, 1);
}

// Seen first of all handlers, before any frame's: a fault inside a call into module code
// ends that call; a fault on another thread in module code, or on a thread a module started,
// ends the run. The loader handles faults in DllMain itself. Other exceptions, and faults
// outside module calls, pass on.
LONG CALLBACK on_fault(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (!is_fault(record.ExceptionCode)) return EXCEPTION_CONTINUE_SEARCH;
    const auto at = reinterpret_cast<std::uintptr_t>(record.ExceptionAddress);
    const bool access = record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record.NumberParameters >= 2;
    const std::uintptr_t accessed = access ? record.ExceptionInformation[1] : at;
    if (!innermost || !on_calling_thread()) {
        if (watchdog_trap_holds(accessed)) {
            wait_out_watchdog_trap();
            return EXCEPTION_CONTINUE_EXECUTION;
        }
        if (!on_host_thread() && (in_loaded_module(at) || module_thread(GetCurrentThread()))) {
            end_run("module faulted on a thread other than the host's, at " + hex(at));
        }
        return EXCEPTION_CONTINUE_SEARCH;
    }
    if (outermost_scope()->kind == CallKind::loader) return EXCEPTION_CONTINUE_SEARCH;
    if (watchdog_trap_holds(accessed)) {
        lift_watchdog_trap();
        fail("module hung in " + active_call_name() + " for " + number(module_time_limit()) + " s");
    }
    if (record.ExceptionCode == EXCEPTION_STACK_OVERFLOW) {
        outermost_scope()->stack_overflowed = true;
        fail("module overflowed the stack in " + active_call_name() + " at " + hex(at));
    }
    const bool wrote = access && record.ExceptionInformation[0] == 1;
    fail("module faulted in " + active_call_name() + " at " + hex(at) +
         (wrote && in_services_table(accessed) ? ", writing into its services table, which is read-only" : ""));
}

// The handler frame of every call: reached by an exception that module code raised and did
// not handle itself (a C++ exception, a breakpoint), and left to any the loader handles.
EXCEPTION_DISPOSITION __cdecl on_left_unhandled(EXCEPTION_RECORD* record, void*, CONTEXT*, void*) {
    if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) return ExceptionContinueSearch;
    if (!innermost || !on_calling_thread()) return ExceptionContinueSearch;
    const std::string failure =
        is_cxx_exception(record->ExceptionCode)
            ? "module raised a C++ exception in " + active_call_name()
            : "module raised exception " + hex(record->ExceptionCode) + " in " + active_call_name() + " at " +
                  hex(reinterpret_cast<std::uintptr_t>(record->ExceptionAddress));
    // What leaves the loader's own handling ends the run: the loader's lock stays held.
    if (outermost_scope()->kind == CallKind::loader) end_run(failure);
    fail(failure);
}

// The watchdog's word that the call cannot be taken back.
void hung_for_good(bool loader) {
    end_run("module hung in " + active_call_name() + " for " + number(module_time_limit()) + " s" +
            (loader ? ", holding the system's module loader" : ", in a system call it has not come back from"));
}

// Called as the host's thread ends, whether by the host's own return from main or by module
// code that called ExitProcess past the import the host holds back (one it looked up by
// name, or from DllMain): the system calls a thread's fiber-local storage callbacks as the
// process ends on it. An end that module code brought about ends with the run's last words,
// not with the module's exit code.
void NTAPI on_host_thread_end(void*) {
    if (innermost && on_calling_thread()) end_run("module ended the process in " + active_call_name());
}

// The stack floor and the watch on the thread's end, once for the thread that calls module
// code.
void watch_calling_thread() {
    static DWORD watched = 0;
    if (watched == calling_thread) return;
    watched = calling_thread;
    lay_stack_floor();
    static const DWORD end_watch = FlsAlloc(on_host_thread_end);
    FlsSetValue(end_watch, &watched);
}

}  // namespace

bool module_faulted() { return faulted; }
const std::string& module_failure() { return first_failure; }

namespace detail {

void check_no_fault(const CallScope& scope) {
    if (faulted) throw ModuleFault(scope.what.text() + ": not called, since a module has faulted");
}

void enter(CallScope& scope) {
    static const PVOID handler = AddVectoredExceptionHandler(1, on_fault);
    (void)handler;
    if (!innermost) {
        calling_thread = GetCurrentThreadId();
        watch_calling_thread();
        arm_watchdog(scope.kind == CallKind::loader, hung_for_good);
    }
    scope.machine = machine_state();
    scope.thunk = panelhost_thunk_current;
    NT_TIB& tib = thread_block();
    scope.handler_frame = {.next = reinterpret_cast<HandlerFrame*>(tib.ExceptionList),
                           .handler = reinterpret_cast<void*>(on_left_unhandled)};
    tib.ExceptionList = reinterpret_cast<EXCEPTION_REGISTRATION_RECORD*>(&scope.handler_frame);
    scope.outer = innermost;
    innermost = &scope;
}

void unlink(CallScope& scope) {
    thread_block().ExceptionList = reinterpret_cast<EXCEPTION_REGISTRATION_RECORD*>(scope.handler_frame.next);
    innermost = scope.outer;
    panelhost_thunk_current = scope.thunk;
    restore_machine_state(scope.machine);
    if (!innermost) {
        disarm_watchdog();
        if (scope.stack_overflowed) lay_stack_floor();
    }
}

void leave(CallScope& scope) {
    unlink(scope);
    if (!scope.failure.empty()) throw ModuleFault(scope.failure);
    if (scope.errors.empty()) return;
    std::string message = scope.what.text() + ": " + scope.errors.front();
    for (std::size_t i = 1; i < scope.errors.size(); ++i) message += "; " + scope.errors[i];
    throw HostError(message);
}

}  // namespace detail

Journal* active_journal() { return innermost && on_calling_thread() ? &innermost->journal : nullptr; }

bool in_module_call() { return innermost && on_calling_thread(); }

std::string active_call_name() {
    std::vector<const detail::CallScope*> scopes;
    for (const detail::CallScope* scope = innermost; scope; scope = scope->outer) scopes.push_back(scope);
    if (scopes.empty()) return "module code";
    std::string name = scopes.back()->what.text();
    for (auto scope = scopes.rbegin() + 1; scope != scopes.rend(); ++scope) name += ", in " + (*scope)->what.text();
    return name;
}

bool on_host_thread() { return calling_thread == 0 || on_calling_thread(); }

void report_error(std::string message) {
    if (!on_host_thread()) end_run("module called the host from a thread of its own: " + message);
    if (innermost) {
        innermost->errors.push_back(std::move(message));
    } else {
        std::fprintf(stderr, "panel host: %s (outside any call into a module)\n", message.c_str());
    }
}

void abandon_call() {
    if (!in_module_call()) {
        std::fputs("panel host: a module called a service outside any call from the host\n", stderr);
        std::abort();
    }
    if (innermost->errors.empty()) innermost->errors.emplace_back("the call was abandoned");
    std::longjmp(innermost->recovery, 1);
}

}  // namespace panelhost
