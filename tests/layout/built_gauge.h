// A test of one built module against its gauge's table: every module the build made, loaded
// from the paths the test program is given.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "arguments.h"
#include "expected_gauges.h"
#include "raw_module.h"

namespace layout {

inline std::filesystem::path module_path(const std::string& module) {
    for (const std::string& argument : gaugetest::arguments()) {
        if (std::filesystem::path(argument).stem() == module) return argument;
    }
    throw std::runtime_error(module + ".gau is not among the arguments");
}

class BuiltGauge : public testing::TestWithParam<ExpectedGauge> {
  protected:
    const ExpectedGauge& gauge = GetParam();
    RawModule module{module_path(gauge.module)};
};

inline std::string module_of(const testing::TestParamInfo<ExpectedGauge>& info) { return info.param.module; }

}  // namespace layout
