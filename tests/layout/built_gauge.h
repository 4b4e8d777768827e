// A test of one built module against its gauge's table, for every module the test program
// is given (the build's module list): a module without a table fails.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "arguments.h"
#include "built_module.h"
#include "expected_gauges.h"
#include "raw_module.h"

namespace layout {

// The modules given, by name ("wheellamps").
inline std::vector<std::string> given_modules() {
    std::vector<std::string> names;
    for (const std::string& argument : gaugetest::arguments()) names.push_back(std::filesystem::path(argument).stem().string());
    return names;
}

// The module's table; throws naming the module when it has none.
inline const ExpectedGauge& expected_gauge(const std::string& module) {
    for (const ExpectedGauge& gauge : expected_gauges()) {
        if (gauge.module == module) return gauge;
    }
    throw std::runtime_error(module + " has no table of expected values (expected_gauges.cpp)");
}

class BuiltGauge : public testing::TestWithParam<std::string> {
  protected:
    const ExpectedGauge& gauge = expected_gauge(GetParam());
    RawModule module{gaugetest::module_path(GetParam())};
};

inline std::string module_of(const testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace layout
