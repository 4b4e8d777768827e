// The main of every test program: GoogleTest's flags first, the program's own arguments after.
#include <gtest/gtest.h>

#include <stdexcept>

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

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    gaugetest::own_arguments.assign(argv + 1, argv + argc);
    return RUN_ALL_TESTS();
}
