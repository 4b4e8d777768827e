// The gauge's records as the host reads them: the header, the slot with the handle icon,
// and the one click area.
#include <gtest/gtest.h>

#include <string_view>

#include "handle_gauge.h"
#include "module_records.h"
#include "mouse_entries.h"
#include "records.h"

namespace {

using namespace wheelhandle_test;
using gaugetest::differing_fields;
using gaugetest::zeroed;

TEST(WheelhandleRecords, HeaderNamesTheGaugeAndItsOneRoot) {
    HandleGauge g;
    // The helper returns a description of what differs, so an empty string means that the header
    // matches, with the slot as its root.
    EXPECT_EQ(gaugetest::header_differences(g.gauge.module(), g.gauge.header(), "wheelhandle", g.slot.header), "");
}

TEST(WheelhandleRecords, SlotIsTheRootWithTheHandleAsItsOnlyChild) {
    HandleGauge g;
    ASSERT_NE(g.slot.header.next_element, nullptr);
    // The child list ends with a null pointer: entry 0 is the handle and entry 1 the end.
    EXPECT_EQ(g.slot.header.next_element[1], nullptr);
    // The list's address is known only once the module is loaded, so it is taken from the slot
    // itself; the other fields are compared with independently built values.
    const ELEMENT_STATIC_IMAGE expected = gaugetest::expected_background(g.gauge.header(), g.slot.header.next_element);
    EXPECT_EQ(differing_fields(g.slot, expected), "");
}

TEST(WheelhandleRecords, HandleIsATwoImageIconLeftOfTheSlotOnToken331) {
    HandleGauge g;
    ASSERT_NE(g.handle.update_callback, nullptr);
    // Starting from zero makes the comparison cover the fields not set below: they must be zero in
    // the module too.
    auto expected = zeroed<ELEMENT_ICON>();
    expected.header = {.element_type = ElementKind::icon,
                       .resource_id = 0x2000,
                       .position = {-15, 0},
                       .gauge_header = &g.gauge.header(),
                       .image_flags = image_flag::transparent | image_flag::erase};
    expected.token.id = 331;
    // The callback's address cannot be known in advance, so it is copied, and only the null check
    // above tests it.
    expected.update_callback = g.handle.update_callback;
    expected.number_of_images = 2;
    EXPECT_EQ(differing_fields(g.handle, expected), "");
}

TEST(WheelhandleRecords, OneClickAreaReachesRightOfAndBelowTheSlot) {
    HandleGauge g;
    g.gauge.install();
    using enum MouseAreaKind;
    // The parent entry carries the tooltip's ID, and the child within it the area, cursor and
    // event. The area is 25 wide and 125 high, so it spans x 0 to 24 and y 0 to 124.
    const gaugetest::AreaEntry expected[] = {
        {parent, 0, 0, 0, 0, Cursor::none, 0xab30, 0, 0, false},
        {child, 0, 0, 25, 125, Cursor::hand, 0, mouse_flag::left_single, 0x10022, false},
        {end_of_parent, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
        {end_of_list, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
    };
    EXPECT_EQ(gaugetest::mouse_entry_differences(g.gauge.mouse().list(), expected), std::vector<std::string>{});
    g.gauge.kill();
}

}  // namespace
