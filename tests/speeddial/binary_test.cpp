// What the built speeddial.gau holds as a file: the two exported records, its one import,
// its version resource and its three bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "arguments.h"
#include "module_facts.h"

namespace {

using gaugetest::no_differences;
using panelhost::PeFile;

const PeFile& module_file() {
    static const PeFile file = PeFile::read(gaugetest::argument(0, "the path of speeddial.gau"));
    return file;
}

std::string upper_case(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

TEST(SpeeddialFile, ExportsExactlyTheTwoRecords) {
    EXPECT_EQ(gaugetest::module_boundary_differences(module_file(), "speeddial"), no_differences);
}

TEST(SpeeddialFile, ImportsOnlyWsprintfAFromUser32) {
    const std::vector<panelhost::ImportedLibrary> imports = module_file().imports();
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_EQ(upper_case(imports[0].name), "USER32.DLL");
    EXPECT_EQ(imports[0].functions, (std::vector<std::string>{"wsprintfA"}));
}

TEST(SpeeddialFile, VersionResourceNamesTheProduct) {
    EXPECT_EQ(gaugetest::version_differences(module_file(), "speeddial"), no_differences);
}

TEST(SpeeddialFile, CarriesTheFaceTheNeedleAndTheOverlay) {
    EXPECT_EQ(gaugetest::resource_differences(module_file(), {{0x1000, {302, 302}}, {0x2000, {166, 11}}, {0x3000, {302, 302}}}),
              no_differences);
}

}  // namespace
