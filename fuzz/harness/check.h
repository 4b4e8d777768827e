// What a fuzz target reports when a gauge function breaks its contract: one line naming the
// module, the function and what was wrong, then an abort, which libFuzzer records with the
// input that caused it.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "target.h"

namespace fuzz {

[[noreturn]] [[gnu::format(printf, 1, 2)]] inline void violated(const char* format, ...) {
    std::fprintf(stderr, "%s %s: ", target::module_name, target::role);
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
    std::abort();
}

}  // namespace fuzz
