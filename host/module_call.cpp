#include "module_call.h"

#include <cstdio>
#include <cstdlib>

#include "error.h"

namespace panelhost {

namespace {
// Calls nest (a routine calls a service, which calls the module's callback); the host runs
// every call on one thread.
detail::CallScope* innermost = nullptr;
}  // namespace

namespace detail {

void enter(CallScope& scope) {
    scope.outer = innermost;
    innermost = &scope;
}

void leave(CallScope& scope) {
    innermost = scope.outer;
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
