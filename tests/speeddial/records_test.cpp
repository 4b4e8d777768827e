// The speeddial records as the module is built, read through the frame's declarations from
// the loaded module before anything is installed: the header, the four-deep element tree,
// the needle's nonlinearity table and the tooltip-only mouse-area list.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dial.h"
#include "module_records.h"
#include "mouse_entries.h"
#include "records.h"
#include "speeddial_gauge.h"

namespace {

using speeddial_test::SpeeddialGauge;

// Compares the records in the loaded module, field by field, with ones built here. An expected
// record starts zeroed and gets only the values the gauge should set, so a field left unnamed is
// expected to be zero. Callback and table addresses are first checked for null, then copied from
// the module's record, as their values depend on where it loads. Each test has a fixture, and so a
// host, of its own; only the mouse-area test installs the gauge, so the others read the records as
// they were built.
class SpeeddialRecords : public testing::Test {
  protected:
    SpeeddialGauge speeddial;
    // Must stay below speeddial: members are initialised in order of declaration, and this
    // reference is taken from the opened gauge.
    GAUGEHDR& header = speeddial.gauge.header();

    // The common element header as the gauge sets it: the host's fields zero.
    ELEMENT_HEADER element(ElementKind kind, std::int32_t bitmap, PIXPOINT position, PIXPOINT reference,
                           std::uint32_t image_flags, ELEMENT_HEADER** next) const {
        // The face, overlay and readout pass their own next_element, so that field matches itself
        // here; their links were already followed when the fixture was built, by only_child, which
        // throws unless there is exactly one child.
        return {.element_type = kind,
                .resource_id = bitmap,
                .position = position,
                .reference = reference,
                .gauge_header = &header,
                .next_element = next,
                .image_flags = image_flags};
    }
};

TEST_F(SpeeddialRecords, HeaderNamesTheGaugeAndLeadsToTheFace) {
    EXPECT_STREQ(header.gauge_name, "speeddial");
    ASSERT_NE(header.elements_list, nullptr);
    EXPECT_EQ(header.elements_list[0], &speeddial.face.header);
    // The null after the face ends the list, so the face is the only root.
    EXPECT_EQ(header.elements_list[1], nullptr);

    // The routines are the frame's, tested with it; here only that every one is named.
    EXPECT_EQ(gaugetest::differing_fields(header, gaugetest::expected_header(header)), "");
    EXPECT_TRUE(header.query_routine && header.install_routine && header.initialize_routine && header.update_routine &&
                header.generate_routine && header.draw_routine && header.kill_routine);
}

TEST_F(SpeeddialRecords, FaceAndOverlayAreTransparentStaticImagesAtTheOrigin) {
    struct Row {
        const char* name;
        const ELEMENT_STATIC_IMAGE& actual;
        std::int32_t bitmap;
    };
    // One loop serves both images, since their expected records differ only in the bitmap and the
    // link to the next element.
    for (const Row& row : {Row{"face", speeddial.face, 0x1000}, Row{"overlay", speeddial.overlay, 0x3000}}) {
        SCOPED_TRACE(row.name);
        auto expected = gaugetest::zeroed<ELEMENT_STATIC_IMAGE>();
        expected.header = element(ElementKind::static_image, row.bitmap, {0, 0}, {0, 0}, 1,
                                  row.actual.header.next_element);
        EXPECT_EQ(gaugetest::differing_fields(row.actual, expected), "");
    }
}

TEST_F(SpeeddialRecords, ReadoutHoldsItsTokensBoxColoursAndFont) {
    const ELEMENT_STRING& readout = speeddial.readout;
    ASSERT_NE(readout.readout_callback, nullptr);

    auto e = gaugetest::zeroed<ELEMENT_STRING>();
    e.header = element(ElementKind::string, -1, {115, 188}, {0, 0}, 5, readout.header.next_element);
    e.tokens[0].id = 61;
    e.tokens[1].id = 0;
    e.tokens[2].id = 1;
    e.readout_callback = readout.readout_callback;
    // Width and height: from (115, 188) the box covers x 115 to 195 and y 188 to 227, the
    // rectangle in which the drawing tests look for the text.
    e.box = {81, 40};
    e.text_color = 0xffffff;
    e.background_color = 0x000000;
    e.highlight_color = 0x5c5c5c;
    std::strcpy(e.font_face, "Courier New");
    e.font_weight = 400;
    e.char_set = 1;
    e.draw_text_flags = 0x25;
    e.max_characters = 3;
    EXPECT_EQ(gaugetest::differing_fields(readout, e), "");
}

TEST_F(SpeeddialRecords, NeedlePivotsOnTheDialCentreAndTurnsSixDegreesAtMost) {
    const ELEMENT_NEEDLE& needle = speeddial.needle;
    ASSERT_NE(needle.update_callback, nullptr);
    ASSERT_NE(needle.nonlinearity, nullptr);

    auto e = gaugetest::zeroed<ELEMENT_NEEDLE>();
    // The null next list makes the needle the end of the chain.
    e.header = element(ElementKind::needle, 0x2000, {151, 151}, {33, 5}, 3, nullptr);
    e.token.id = 61;
    e.update_callback = needle.update_callback;
    e.nonlinearity = needle.nonlinearity;
    e.nonlinearity_entries = 12;
    // The drawing tests lean on this limit: their 60 updates at 6 degrees allow a full 360-degree
    // turn.
    e.max_degrees_per_tick = 6;
    EXPECT_EQ(gaugetest::differing_fields(needle, e), "");
}

TEST_F(SpeeddialRecords, NonlinearityTableHoldsTheTwelvePointsWithTheirAnglesLeftZero) {
    // Stops the test on a mismatch, because the loop below indexes the module's table by the
    // length of the expected one and could run past its end.
    ASSERT_EQ(speeddial.needle.nonlinearity_entries, std::size(speeddial_test::scale));
    for (std::size_t i = 0; i < std::size(speeddial_test::scale); ++i) {
        const NONLINEARITY& actual = speeddial.needle.nonlinearity[i];
        const speeddial_test::ScalePoint& expected = speeddial_test::scale[i];
        SCOPED_TRACE("point " + std::to_string(i + 1) + " at " + std::to_string(expected.knots) + " knots");
        EXPECT_EQ(actual.point.x, expected.point.x);
        EXPECT_EQ(actual.point.y, expected.point.y);
        EXPECT_EQ(actual.value, expected.knots);
        // Compares the bits, so that a negative zero, which == would accept as 0.0, fails too.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(actual.degrees), 0u) << "the angle is the host's to work out";
    }
}

TEST_F(SpeeddialRecords, MouseAreasOnlyCarryTheTooltip) {
    const gaugetest::AreaEntry expected[] = {
        {MouseAreaKind::parent, 0, 0, 0, 0, Cursor::none, 0xa809, 0, 0, false},
        {MouseAreaKind::end_of_parent, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
        {MouseAreaKind::end_of_list, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
    };
    // The list reaches the host only through install, which hands it to mouse_list_install.
    speeddial.gauge.install();
    ASSERT_NE(speeddial.gauge.mouse().list(), nullptr);
    EXPECT_EQ(gaugetest::mouse_entry_differences(speeddial.gauge.mouse().list(), expected), std::vector<std::string>{});
    // The fixture only opens the gauge, so the test that installs it also has to kill it.
    speeddial.gauge.kill();
}

}  // namespace
