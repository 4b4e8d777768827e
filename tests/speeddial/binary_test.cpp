// The built speeddial.gau's three bitmaps as resources (what it shares with every module as a
// file, its one import among them, is tested over all of them, in tests/reliability).
#include <gtest/gtest.h>

#include "built_module.h"
#include "module_facts.h"

namespace {

TEST(SpeeddialFile, CarriesTheFaceTheNeedleAndTheOverlay) {
    EXPECT_EQ(gaugetest::resource_differences(gaugetest::module_file("speeddial"), {{0x1000, {302, 302}}, {0x2000, {166, 11}}, {0x3000, {302, 302}}}),
              gaugetest::no_differences);
}

}  // namespace
