// How ctest runs a long entry off Windows: with a wineserver of its own, in a Wine prefix of
// its own beside the build's, held to one processor together with that server.
#include <gtest/gtest.h>

#include <windows.h>

#include <bit>
#include <cstdlib>
#include <string_view>

namespace {

TEST(OwnServer, TheEntryRunsOnOneProcessorInAPrefixOfItsOwn) {
    const char* prefix = std::getenv("WINEPREFIX");
    if (!prefix) GTEST_SKIP() << "not under Wine: the entry runs as any other";
    EXPECT_TRUE(std::string_view(prefix).ends_with("-alone/OwnServer")) << prefix;
    DWORD_PTR process_processors = 0, system_processors = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process_processors, &system_processors));
    EXPECT_EQ(std::popcount(process_processors), 1) << "processors 0x" << std::hex << process_processors;
}

}  // namespace
