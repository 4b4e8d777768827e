// The gauge's records as the host reads them: the header, the plate with the fuel bar, and
// the START and FUEL areas, each in a parent of its own.
#include <gtest/gtest.h>

#include <string_view>

#include "fuel_panel.h"
#include "module_records.h"
#include "mouse_entries.h"
#include "records.h"

namespace {

using namespace ignitepanel_test;
using gaugetest::differing_fields;
using gaugetest::zeroed;

TEST(IgnitepanelRecords, HeaderNamesTheGaugeAndItsOneRoot) {
    FuelPanel p;
    // The plate's header is passed as the expected root, so the gauge header is checked against
    // the element the other tests work on.
    EXPECT_EQ(gaugetest::header_differences(p.gauge.module(), p.gauge.header(), "ignitepanel", p.plate.header), "");
}

// The child list is an array of pointers ended by a null, so one child means entry 0 set and entry
// 1 null. Entry 0 must be tested first through the list pointer, as reading a null list would
// crash the test.
TEST(IgnitepanelRecords, PlateIsTheRootWithTheFuelBarAsItsOnlyChild) {
    FuelPanel p;
    ASSERT_NE(p.plate.header.next_element, nullptr);
    EXPECT_EQ(p.plate.header.next_element[1], nullptr);
    // The plate's own list pointer goes into the expected record because its address is not known
    // beforehand; the checks above cover the list.
    const ELEMENT_STATIC_IMAGE expected = gaugetest::expected_background(p.gauge.header(), p.plate.header.next_element);
    EXPECT_EQ(differing_fields(p.plate, expected), "");
}

TEST(IgnitepanelRecords, FuelBarIsAnOpaqueBrightTwoImageIconOnToken307) {
    FuelPanel p;
    ASSERT_NE(p.bar.update_callback, nullptr);
    // Starting from zero makes a demand of each field not set below: scale, offset and the rest
    // must be zero or null.
    auto expected = zeroed<ELEMENT_ICON>();
    expected.header = {.element_type = ElementKind::icon,
                       .resource_id = 0x2000,
                       .position = {8, 53},
                       .gauge_header = &p.gauge.header(),
                       .image_flags = image_flag::erase | image_flag::bright};
    expected.token.id = 307;
    // Copied from the record under test, so the comparison says nothing about it. Only the null
    // check above does; the drawing and fuel tests cover what the callback returns.
    expected.update_callback = p.bar.update_callback;
    expected.number_of_images = 2;
    EXPECT_EQ(differing_fields(p.bar, expected), "");
}

// A child's position counts from its parent: FUEL's child is at (0, 0) but acts from row 37, where
// its parent starts. START carries its event number in the child, while FUEL has event 0 and a
// function instead. The outer parent wraps both, so two end_of_parent entries come before the end
// of the list.
TEST(IgnitepanelRecords, StartAndFuelEachHaveAParentWithTheirTooltip) {
    FuelPanel p;
    p.gauge.install();
    using enum MouseAreaKind;
    const gaugetest::AreaEntry expected[] = {
        {parent, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
        {parent, 0, 0, 64, 31, Cursor::none, 0xac01, 0, 0, false},
        {child, 0, 0, 64, 31, Cursor::hand, 0, mouse_flag::left_single, 0x102b0, false},
        {end_of_parent, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
        {parent, 0, 37, 64, 31, Cursor::none, 0xab27, 0, 0, false},
        {child, 0, 0, 64, 31, Cursor::hand, 0, mouse_flag::left_single, 0, true},
        {end_of_parent, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
        {end_of_parent, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
        {end_of_list, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
    };
    EXPECT_EQ(gaugetest::mouse_entry_differences(p.gauge.mouse().list(), expected), std::vector<std::string>{});
    p.gauge.kill();
}

}  // namespace
