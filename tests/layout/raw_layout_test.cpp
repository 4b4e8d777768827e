// Every built module's records read as raw bytes at the offsets of the host's 4-byte packed
// layout, without the frame's declarations: a second witness of the layout, which a module
// built from wrong declarations cannot pass. From Linkage to the gauge header, through the
// element list and every next list, each element's every field is compared with the gauge's
// table, and every byte that no field names is checked to be zero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arguments.h"
#include "element_fields.h"
#include "raw_module.h"
#include "text_format.h"

namespace layout {
namespace {

using namespace abi::kind;

constexpr std::uint32_t transparent = 0x1, erase = 0x2, bright = 0x4;

// The panel electrics fail: the element is not drawn. Then the end of the list.
constexpr FailurePair electrics_failure[] = {{1, 3}, {0, 0}};

constexpr ScalePoint airspeed_scale[] = {
    {151, 18, 0.0},    {211, 59, 40.0},   {247, 80, 60.0},   {267, 121, 80.0},  {271, 174, 100.0}, {250, 224, 120.0},
    {198, 264, 160.0}, {132, 274, 200.0}, {79, 257, 230.0},  {44, 220, 260.0},  {26, 149, 300.0},  {75, 56, 330.0},
};

struct ExpectedGauge {
    std::string module;
    std::string gauge_name;
    std::vector<ExpectedElement> elements;  // root first, then depth first in next-list order
};

// Names the gauge by its module in the test's name.
void PrintTo(const ExpectedGauge& gauge, std::ostream* out) { *out << gauge.module; }

// The root of every gauge.
ExpectedElement background() {
    return {.name = "background", .parent = -1, .kind = static_image, .bitmap = 0x1000, .position = {0, 0},
            .image_flags = transparent, .kind_fields = static_image_fields()};
}

const std::vector<ExpectedGauge>& expected_gauges() {
    static const std::vector<ExpectedGauge> gauges{
        {"wheellamps", "wheellamps",
         {background(),
          {.name = "top lamp", .parent = 0, .kind = icon, .bitmap = 0x2000, .position = {19, 2},
           .image_flags = transparent | erase | bright, .kind_fields = icon_fields(332, 3), .failures = electrics_failure},
          {.name = "lower-left lamp", .parent = 0, .kind = icon, .bitmap = 0x3000, .position = {2, 35},
           .image_flags = transparent | erase | bright, .kind_fields = icon_fields(333, 3), .failures = electrics_failure},
          {.name = "lower-right lamp", .parent = 0, .kind = icon, .bitmap = 0x4000, .position = {35, 35},
           .image_flags = transparent | erase | bright, .kind_fields = icon_fields(334, 3), .failures = electrics_failure}}},
        {"powerquad", "quadlevers",
         {background(),
          {.name = "power lever", .parent = 0, .kind = slider, .bitmap = 0x2000, .position = {27, 192},
           .image_flags = transparent | erase, .kind_fields = slider_fields(128, -166.0 / 16384)},
          {.name = "prop lever", .parent = 0, .kind = slider, .bitmap = 0x3000, .position = {143, 161},
           .image_flags = transparent | erase, .kind_fields = slider_fields(129, -135.0 / 16384)},
          {.name = "condition lever", .parent = 0, .kind = slider, .bitmap = 0x4000, .position = {228, 161},
           .image_flags = transparent | erase, .kind_fields = slider_fields(130, -115.0 / 16384)}}},
        {"speeddial", "speeddial",
         {background(),
          {.name = "overlay", .parent = 0, .kind = static_image, .bitmap = 0x3000, .position = {0, 0},
           .image_flags = transparent, .kind_fields = static_image_fields()},
          {.name = "readout", .parent = 1, .kind = string, .bitmap = -1, .position = {115, 188},
           .image_flags = transparent | bright,
           .kind_fields = string_fields({.tokens = {61, 0, 1},
                                         .box = {81, 40},
                                         .text_colour = 0xffffff,
                                         .background_colour = 0x000000,
                                         .highlight_colour = 0x5c5c5c,
                                         .font_face = "Courier New",
                                         .font_weight = 400,
                                         .char_set = 1,
                                         .draw_text_flags = 0x25,
                                         .characters = 3})},
          {.name = "needle", .parent = 2, .kind = needle, .bitmap = 0x2000, .position = {151, 151},
           .image_flags = transparent | erase, .kind_fields = needle_fields(61, airspeed_scale, 6), .reference = {33, 5}}}},
        {"wheelhandle", "wheelhandle",
         {background(),
          {.name = "handle", .parent = 0, .kind = icon, .bitmap = 0x2000, .position = {-15, 0},
           .image_flags = transparent | erase, .kind_fields = icon_fields(331, 2)}}},
        {"ignitepanel", "ignitepanel",
         {background(),
          {.name = "fuel bar", .parent = 0, .kind = icon, .bitmap = 0x2000, .position = {8, 53},
           .image_flags = erase | bright, .kind_fields = icon_fields(307, 2)}}},
        {"splitswitch", "splitswitch", {background()}},
    };
    return gauges;
}

std::filesystem::path module_path(const std::string& module) {
    for (const std::string& argument : gaugetest::arguments()) {
        if (std::filesystem::path(argument).stem() == module) return argument;
    }
    throw std::runtime_error(module + ".gau is not among the arguments");
}

class RawLayout : public testing::TestWithParam<ExpectedGauge> {
  protected:
    const ExpectedGauge& gauge = GetParam();
    RawModule module{module_path(gauge.module)};
};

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
            const auto byte = *reinterpret_cast<const std::uint8_t*>(record.address() + at);
            if (!named[at] && byte != 0) ADD_FAILURE() << "byte " << panelhost::hex(at) << " that no field names holds " << panelhost::hex(byte);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltModules, RawLayout, testing::ValuesIn(expected_gauges()),
                         [](const testing::TestParamInfo<ExpectedGauge>& info) { return info.param.module; });

}  // namespace
}  // namespace layout
