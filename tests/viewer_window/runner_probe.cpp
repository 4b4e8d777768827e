// A test program for the windowed runner itself, which judges by GoogleTest's summary since
// Wine's explorer passes no exit code on: it opens a window, as only a desktop with a display
// driver lets it, and then passes, fails a test, or ends before its summary, as its argument
// says.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

#include "arguments.h"

namespace {

TEST(WindowedRunnerProbe, OpensAWindowThenDoesAsTold) {
    const HWND window = CreateWindowExA(0, "STATIC", "probe", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                        GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr) << "no desktop to open a window on (error " << GetLastError() << ")";
    DestroyWindow(window);
    const std::string told = gaugetest::argument(0, "pass, fail or end");
    if (told == "fail") ADD_FAILURE() << "failed as told";
    if (told == "end") std::_Exit(0);  // before the summary, with the exit code of a pass
}

}  // namespace
