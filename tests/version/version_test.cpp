// A module built at a version carries that version in its version resource, and a build
// raised to another version rebuilds it with the new one. The arguments: the module's name,
// then pairs of a scratch build's module file and the version words it must hold.
#include <gtest/gtest.h>

#include "arguments.h"
#include "module_facts.h"

namespace {

TEST(ScratchVersion, TheModuleOfEachBuildCarriesTheVersionItWasConfiguredAt) {
    const std::vector<std::string>& arguments = gaugetest::arguments();
    ASSERT_GE(arguments.size(), 3u) << "expected a module name, then pairs of a module file and its version";
    ASSERT_EQ(arguments.size() % 2, 1u) << "a module file without its version";
    const std::string& module = arguments[0];
    for (std::size_t i = 1; i < arguments.size(); i += 2) {
        SCOPED_TRACE(arguments[i] + " at " + arguments[i + 1]);
        const panelhost::PeFile file = panelhost::PeFile::read(arguments[i]);
        EXPECT_EQ(gaugetest::version_differences(file, module, arguments[i + 1]), gaugetest::no_differences);
    }
}

}  // namespace
