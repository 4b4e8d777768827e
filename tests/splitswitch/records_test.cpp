// The gauge's records as the host reads them: the header, the plate alone, and the two
// button areas directly in the outer parent.
#include <gtest/gtest.h>

#include <string_view>

#include "module_records.h"
#include "mouse_entries.h"
#include "records.h"
#include "selector.h"

namespace {

using namespace splitswitch_test;
using gaugetest::differing_fields;

// Checks the header, the plate and the mouse-area list against expected records; the plate is read
// before install, the other two from an installed Selector.
TEST(SplitswitchRecords, HeaderNamesTheGaugeAndItsOneRoot) {
    Selector s;
    EXPECT_EQ(gaugetest::header_differences(s.gauge.module(), s.gauge.header(), "splitswitch", s.plate.header), "");
}

TEST(SplitswitchRecords, PlateIsTheOnlyElement) {
    // Opens the gauge without Selector, whose constructor would install it.
    panelhost::Host host;
    panelhost::Gauge& gauge = host.open(module_path(), "splitswitch");
    const auto& plate = reinterpret_cast<const ELEMENT_STATIC_IMAGE&>(gauge.root());
    // The null argument stands for the next list: the plate has no child.
    const ELEMENT_STATIC_IMAGE expected = gaugetest::expected_background(gauge.header(), nullptr);
    EXPECT_EQ(differing_fields(plate, expected), "");
}

TEST(SplitswitchRecords, TwoButtonsHangInTheOuterParentWithTheTooltip) {
    Selector s;
    using enum MouseAreaKind;
    // Order matters: left_entry and right_entry index this list as 1 and 2. Widths of 15 from x 0
    // and 16 leave column 15 free.
    const gaugetest::AreaEntry expected[] = {
        {parent, 0, 0, 0, 0, Cursor::none, 0xa106, 0, 0, false},
        {child, 0, 0, 15, 29, Cursor::down_arrow, 0, mouse_flag::left_single, 0, true},
        {child, 16, 0, 15, 29, Cursor::up_arrow, 0, mouse_flag::left_single, 0, true},
        {end_of_parent, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
        {end_of_list, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
    };
    EXPECT_EQ(gaugetest::mouse_entry_differences(s.gauge.mouse().list(), expected), std::vector<std::string>{});
    // The functions ignore the click's point, so one shared function could not send two values.
    EXPECT_NE(s.function(left_entry), s.function(right_entry));
}

}  // namespace
