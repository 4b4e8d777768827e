// Every built module's records read as raw bytes at the offsets of the host's 4-byte packed
// layout, without the frame's declarations: a second witness of the layout, which a module
// built from wrong declarations cannot pass. From Linkage to the gauge header, through the
// element list and every next list, each element's every field is compared with the gauge's
// table, and every byte that no field names is checked to be zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "built_gauge.h"
#include "base/text_format.h"

namespace layout {
namespace {

class RawLayout : public BuiltGauge {};

TEST_P(RawLayout, LinkageLeadsToTheOneGaugeHeader) {
    EXPECT_EQ(module.linkage().pointer(abi::linkage::gauge_list + 4), 0u) << "the gauge list ends after one header";
    const RawRecord header = module.gauge_header();
    ASSERT_TRUE(module.holds(header.address(), abi::gauge_header::size_x_mm + 4));
    EXPECT_EQ(header.u32(abi::gauge_header::version), 610u);
    const std::uintptr_t name = header.pointer(abi::gauge_header::name);
    ASSERT_TRUE(module.holds(name, static_cast<std::uint32_t>(gauge.gauge_name.size() + 1)));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name)), gauge.gauge_name);
    EXPECT_EQ(header.u32(abi::gauge_header::size_x_mm), 100u);
    EXPECT_TRUE(module.holds_code(header.pointer(abi::gauge_header::install_routine)));
}

TEST_P(RawLayout, ElementTreeHoldsTheGaugesElementsInNextListOrder) {
    const std::vector<WalkedElement> tree = element_tree(module);
    ASSERT_EQ(tree.size(), gauge.elements.size());
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const ExpectedElement& expected = gauge.elements[i];
        SCOPED_TRACE(std::string(expected.name));
        EXPECT_EQ(tree[i].parent, expected.parent);
        EXPECT_EQ(tree[i].record.u32(abi::element::kind), expected.kind);
    }
}

TEST_P(RawLayout, EveryElementHoldsItsValuesAtTheHostsOffsets) {
    const std::vector<WalkedElement> tree = element_tree(module);
    ASSERT_EQ(tree.size(), gauge.elements.size());
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const ExpectedElement& expected = gauge.elements[i];
        SCOPED_TRACE(std::string(expected.name));
        const RawRecord record = tree[i].record;
        const abi::Offset size = record_size(expected);
        ASSERT_TRUE(module.holds(record.address(), size));

        std::vector<bool> named(size, false);
        for (abi::Offset at = 0; at < 4; ++at) named[abi::element::next_list + at] = true;  // the tree walk's
        for (const Field& field : expected_fields(expected)) {
            for (const std::string& difference : field_differences(module, record, field)) ADD_FAILURE() << difference;
            for (abi::Offset at = 0; at < width(field); ++at) named[field.offset + at] = true;
        }
        for (abi::Offset at = 0; at < size; ++at) {
            const std::uint8_t byte = record.u8(at);
            if (!named[at] && byte != 0) {
                ADD_FAILURE() << "byte " << panelhost::hex(at) << ", named by no field, holds " << panelhost::hex(byte);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltModules, RawLayout, testing::ValuesIn(given_modules()), module_of);

// The other way round: a table whose module the build no longer makes is named, not left unread.
TEST(ExpectedGauges, EachTableIsOfAModuleGiven) {
    const std::vector<std::string> given = given_modules();
    ASSERT_FALSE(given.empty()) << "no built module was named on the command line";
    for (const ExpectedGauge& gauge : expected_gauges()) {
        EXPECT_NE(std::find(given.begin(), given.end(), gauge.module), given.end())
            << gauge.module << " has a table of expected values but is not among the modules given";
    }
}

}  // namespace
}  // namespace layout
