// The gauge's records as the host reads them: the header, the element tree with its three
// sliders, and the mouse-area list with its three lever columns.
#include <gtest/gtest.h>

#include <string_view>

#include "module_records.h"
#include "mouse_entries.h"
#include "quadrant.h"
#include "records.h"

namespace {

using namespace powerquad_test;
using panelhost::Host;

using gaugetest::differing_fields;
using gaugetest::zeroed;

// The module is loaded but no gauge is opened, so these are the records as they stand after
// loading. The ASSERTs come before each dereference: a null list or root ends the test instead of
// crashing it.
TEST(QuadleversRecords, HeaderNamesTheGaugeAndItsRoot) {
    Host host;
    panelhost::Module& module = host.load(module_path());
    ASSERT_EQ(module.gauges().size(), 1u);
    const GAUGEHDR& header = *module.gauges()[0];
    ASSERT_NE(header.elements_list, nullptr);
    ASSERT_NE(header.elements_list[0], nullptr);
    EXPECT_EQ(gaugetest::header_differences(module, header, "quadlevers", *header.elements_list[0]), "");
    // The list ends with a null pointer right after its one gauge.
    EXPECT_EQ(module.linkage().gauge_list[1], nullptr);
}

// Each slider is compared as a whole record, then its scale is checked against the pixels the
// lever should travel.
TEST(QuadleversRecords, RootIsThePlateWithTheThreeLeversAsChildren) {
    Host host;
    panelhost::Module& module = host.load(module_path());
    GAUGEHDR& header = *module.gauges()[0];
    const auto& root = *reinterpret_cast<const ELEMENT_STATIC_IMAGE*>(header.elements_list[0]);

    ASSERT_NE(root.header.next_element, nullptr);
    // The child list's address is taken from the root itself, so this comparison says nothing
    // about which children it leads to; the loop below checks those.
    const ELEMENT_STATIC_IMAGE expected = gaugetest::expected_background(header, root.header.next_element);
    EXPECT_EQ(differing_fields(root, expected), "");

    // The position is where a lever's image stands at token value 0, and the scale is negative
    // because y grows downwards. At 16384 the power lever rises 166 pixels, from y 192 to 26; at
    // -4096 it sinks 41.5, to 233.5.
    const struct {
        const char* lever;
        std::int32_t bitmap;
        PIXPOINT position;
        std::uint32_t token;
        double y_scale;
        double pixels_for_full_travel;
    } sliders[] = {
        {"power", 0x2000, {27, 192}, 128, -0.0101318359375, 166},
        {"prop", 0x3000, {143, 161}, 129, -0.00823974609375, 135},
        {"condition", 0x4000, {228, 161}, 130, -0.00701904296875, 115},
    };
    for (std::size_t i = 0; i < std::size(sliders); ++i) {
        const auto& s = sliders[i];
        SCOPED_TRACE(std::string(s.lever) + " lever, child " + std::to_string(i));
        // A list with too few children ends the test at its null terminator, before anything past
        // it is read.
        ASSERT_NE(root.header.next_element[i], nullptr);
        const auto& slider = *reinterpret_cast<const ELEMENT_SLIDER*>(root.header.next_element[i]);
        // The wanted record starts zeroed, so a field not set below is expected to be zero in the
        // module too.
        auto wanted = zeroed<ELEMENT_SLIDER>();
        wanted.header = {.element_type = ElementKind::slider,
                         .resource_id = s.bitmap,
                         .position = s.position,
                         .gauge_header = &header,
                         .image_flags = image_flag::transparent | image_flag::erase};
        wanted.y_token.id = s.token;
        wanted.y_scale = s.y_scale;
        EXPECT_EQ(differing_fields(slider, wanted), "");
        // The scale is exact: the full travel of 16384 lifts the lever by whole pixels.
        EXPECT_EQ(-16384 * slider.y_scale, s.pixels_for_full_travel);
    }
    // A fourth child would show up here, where the terminator belongs.
    EXPECT_EQ(root.header.next_element[std::size(sliders)], nullptr);
}

TEST(QuadleversRecords, MouseAreasAreThreeLeverColumns) {
    Host host;
    panelhost::Module& module = host.load(module_path());
    panelhost::Gauge& gauge = host.open(module, "quadlevers");
    gauge.install();
    const MOUSERECT* list = gauge.mouse().list();
    ASSERT_NE(list, nullptr);

    // No entry carries a key event: the children's mouse functions send them.
    using enum MouseAreaKind;
    // Each column is a parent with the tooltip's id, holding one child with the hand cursor and
    // the mouse function. A child's position counts from its parent, so 0 in the prop column is x
    // 158 of the gauge. The children stand at indexes 2, 5 and 8, which Lever::child_entry
    // repeats: an entry added or moved here must be followed there.
    const gaugetest::AreaEntry expected[] = {
        {parent, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
        {parent, 37, 0, 100, 318, Cursor::none, 0xa814, 0, 0, false},
        {child, 0, 0, 100, 318, Cursor::hand, 0, mouse_flag::left_drag, 0, true},
        {end_of_parent, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
        {parent, 158, 0, 50, 318, Cursor::none, 0xad04, 0, 0, false},
        {child, 0, 0, 50, 318, Cursor::hand, 0, mouse_flag::left_drag, 0, true},
        {end_of_parent, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
        {parent, 233, 0, 50, 318, Cursor::none, 0xad05, 0, 0, false},
        {child, 0, 0, 50, 318, Cursor::hand, 0, mouse_flag::left_drag, 0, true},
        {end_of_parent, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
        {end_of_parent, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
        {end_of_list, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
    };
    EXPECT_EQ(gaugetest::mouse_entry_differences(list, expected), std::vector<std::string>{});
    // A mouse function gets just the point and the flags, so it cannot tell which lever was
    // dragged; each lever needs a function of its own. All three pairs are compared, since two
    // inequalities would still let the power and condition levers share one.
    EXPECT_NE(list[power.child_entry].mouse_function, list[prop.child_entry].mouse_function);
    EXPECT_NE(list[prop.child_entry].mouse_function, list[condition.child_entry].mouse_function);
    EXPECT_NE(list[power.child_entry].mouse_function, list[condition.child_entry].mouse_function);
}

// Over the gauge, the pointer is in a lever's column or between the columns, where only the
// outer parent answers: no tooltip, no cursor, no action.
TEST(QuadleversRecords, ColumnsCoverTheirLeversAndNothingBetween) {
    Quadrant quadrant;
    // Each column is probed at its first and last x and at the neighbour on either side. Power
    // starts at 37 and is 100 wide, so 136 is its last x and 137 lies outside; prop ends at 158 +
    // 50 - 1 = 207, condition at 233 + 50 - 1 = 282.
    const struct {
        std::int32_t x;
        const Lever* lever;  // null: between the columns
        std::uint32_t help_id;
    } columns[] = {
        {36, nullptr, 0},       {37, &power, 0xa814},     {136, &power, 0xa814},
        {137, nullptr, 0},      {157, nullptr, 0},        {158, &prop, 0xad04},
        {207, &prop, 0xad04},   {208, nullptr, 0},        {232, nullptr, 0},
        {233, &condition, 0xad05}, {282, &condition, 0xad05}, {283, nullptr, 0},
    };
    for (const auto& c : columns) {
        // The top, middle and bottom rows of the 318 rows.
        for (std::int32_t y : {0, 159, 317}) {
            SCOPED_TRACE("x " + std::to_string(c.x) + ", y " + std::to_string(y));
            const panelhost::Hover hover = quadrant.gauge().hover({c.x, y});
            EXPECT_EQ(hover.help_id, c.help_id);
            EXPECT_EQ(hover.cursor, c.lever ? Cursor::hand : Cursor::none);

            // A click is no drag: it does nothing anywhere.
            quadrant.journal().clear();
            // The journal was cleared just before, because one quadrant serves all the points and
            // the previous point's drag may have left an event in it.
            EXPECT_EQ(quadrant.gauge().click({c.x, y}).kind, panelhost::MouseAction::Kind::nothing);
            EXPECT_TRUE(quadrant.journal().key_events().empty());

            // The click has been shown to send nothing, so whatever the journal holds now comes
            // from this drag.
            quadrant.gauge().drag({c.x, y});
            const auto& sent = quadrant.journal().key_events();
            if (c.lever) {
                // The count is asserted because sent[0] must not be read from an empty list.
                ASSERT_EQ(sent.size(), 1u);
                EXPECT_EQ(sent[0].event, c.lever->event);
            } else {
                EXPECT_TRUE(sent.empty());
            }
        }
    }
}

}  // namespace
