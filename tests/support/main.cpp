// The main of every test program: GoogleTest's flags first, the program's own arguments after.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "arguments.h"

namespace gaugetest {

namespace {
std::vector<std::string> own_arguments;
}

const std::vector<std::string>& arguments() { return own_arguments; }

std::string argument(std::size_t index, const char* what) {
    if (index >= own_arguments.size()) {
        throw std::runtime_error(std::string("missing argument ") + std::to_string(index + 1) + ": " + what);
    }
    return own_arguments[index];
}

}  // namespace gaugetest

namespace {

// What GoogleTest takes as its own: its flags and its help.
bool googletest_argument(std::string_view argument) {
    for (const std::string_view prefix : {"--gtest_", "-gtest_", "/gtest_"}) {
        if (argument.starts_with(prefix)) return true;
    }
    return argument == "--help" || argument == "-h" || argument == "-?" || argument == "/?";
}

}  // namespace

// The program's own arguments are kept before GoogleTest registers the tests, since a suite's
// parameters may be made of them (the modules under test), and checked to be what it leaves.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!googletest_argument(argv[i])) gaugetest::own_arguments.emplace_back(argv[i]);
    }
    testing::InitGoogleTest(&argc, argv);
    if (gaugetest::own_arguments != std::vector<std::string>(argv + 1, argv + argc)) {
        std::fprintf(stderr, "the test program's arguments and GoogleTest's flags could not be told apart\n");
        return 2;
    }
    return RUN_ALL_TESTS();
}
