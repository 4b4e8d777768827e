#include "base/run_messages.h"

#include <windows.h>

#include <cstdio>

namespace panelhost {

namespace {

std::function<void(const std::string&)> warning_hearer;
std::function<void(const std::string&)> last_words;
unsigned last_exit_code = 3;
// Taken by the first thread that ends the run; any other waits for the process to end.
LONG ending = 0;

}  // namespace

void on_warning(std::function<void(const std::string&)> hear) { warning_hearer = std::move(hear); }

void warn(const std::string& message) {
    if (warning_hearer) {
        warning_hearer(message);
    } else {
        std::fprintf(stderr, "panel host: warning: %s\n", message.c_str());
    }
}

void on_last_words(std::function<void(const std::string&)> say, unsigned exit_code) {
    last_words = std::move(say);
    last_exit_code = exit_code;
}

void end_run(const std::string& message) {
    if (InterlockedExchange(&ending, 1) != 0) {
        for (;;) Sleep(INFINITE);
    }
    const std::string words = message + "; the run ends here";
    if (last_words) {
        last_words(words);
    } else {
        std::fprintf(stderr, "panel host: %s\n", words.c_str());
    }
    std::fflush(stdout);
    std::fflush(stderr);
    // Not ExitProcess: that takes the loader's lock, which a hung DllMain holds, and calls
    // every library's detach routine, modules' among them.
    TerminateProcess(GetCurrentProcess(), last_exit_code);
    for (;;) Sleep(INFINITE);
}

}  // namespace panelhost
