// wsprintfA for a native build: the one format the gauges use, written as Windows writes it,
// character by character into the caller's buffer (an overrun there is the sanitizer's
// finding, not hidden by a private copy).
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "windows.h"

extern "C" int wsprintfA(char* buffer, const char* format, ...) {
    if (std::strcmp(format, "%03d") != 0) {
        std::fprintf(stderr, "wsprintfA stand-in: format \"%s\" is not one it writes as Windows does\n", format);
        std::abort();
    }
    // Windows writes at most 1024 characters, the terminator included.
    constexpr std::size_t windows_limit = 1024;
    std::va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer, windows_limit, format, arguments);
    va_end(arguments);
    return written;
}
