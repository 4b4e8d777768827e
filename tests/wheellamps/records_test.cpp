// The wheellamps records as the loaded module holds them, read through the frame's
// declarations: every field the gauge sets, and zero in every other byte.
#include <gtest/gtest.h>

#include <set>

#include "lamps_gauge.h"
#include "module_records.h"
#include "mouse_entries.h"
#include "records.h"

namespace {

using gaugetest::differing_fields;
using gaugetest::zeroed;
using wheellamps_test::LampsGauge;

// Each test gets a fixture of its own, and with it a newly opened host and gauge, so nothing a
// test installs or changes carries over to the next one.
class WheellampsRecords : public testing::Test {
  protected:
    LampsGauge lamps;
    // Bound through lamps, so it must stay declared after it: members are initialised in
    // declaration order.
    GAUGEHDR& header = lamps.gauge.header();
};

TEST_F(WheellampsRecords, LinkageLeadsToTheOneGaugeHeader) {
    const GAUGESLINKAGE& linkage = lamps.gauge.module().linkage();
    EXPECT_NE(linkage.module_init, nullptr);
    EXPECT_NE(linkage.module_deinit, nullptr);
    // The two routine addresses are known only once the module is loaded, so they are copied from
    // the record itself; the null checks above are all that tests them here. Whatever is not set
    // below is expected to be zero, including the gauge_list entries after the first, which is how
    // a second gauge would show up.
    auto expected = zeroed<GAUGESLINKAGE>();
    expected.module_id = 0x13;
    expected.module_init = linkage.module_init;
    expected.module_deinit = linkage.module_deinit;
    expected.gauge_list[0] = &header;
    EXPECT_EQ(differing_fields(linkage, expected), "");

    const GAUGESIMPORT& imports = lamps.gauge.module().import_table();
    EXPECT_EQ(imports.services.table_id, 0x0Fu);
    EXPECT_EQ(imports.services.table, &lamps.gauge.module().services());
    EXPECT_EQ(imports.end.table_id, 0u);
    EXPECT_EQ(imports.end.table, nullptr);
}

TEST_F(WheellampsRecords, HeaderNamesTheGaugeItsRoutinesAndItsWidth) {
    EXPECT_EQ(gaugetest::header_differences(lamps.gauge.module(), header, "wheellamps", lamps.background().header), "");
    EXPECT_EQ(differing_fields(header, gaugetest::expected_header(header)), "");
    // A set drops duplicates, so a size of seven means that no two routines share an address. One
    // null pointer would still count as a distinct value, hence the separate check for it.
    const std::set<const void*> routines = {
        reinterpret_cast<const void*>(header.query_routine),    reinterpret_cast<const void*>(header.install_routine),
        reinterpret_cast<const void*>(header.initialize_routine), reinterpret_cast<const void*>(header.update_routine),
        reinterpret_cast<const void*>(header.generate_routine), reinterpret_cast<const void*>(header.draw_routine),
        reinterpret_cast<const void*>(header.kill_routine)};
    EXPECT_EQ(routines.size(), 7u) << "seven distinct routines";
    EXPECT_FALSE(routines.contains(nullptr));
}

TEST_F(WheellampsRecords, RootIsTheTransparentBackgroundOverThreeLamps) {
    const ELEMENT_STATIC_IMAGE& background = lamps.background();
    // Fatal on failure, because the lines below index through this pointer.
    ASSERT_NE(background.header.next_element, nullptr);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(background.header.next_element[i], nullptr) << "child " << i;
    // The child array ends with a null pointer, so index 3 must be null after the three lamps.
    EXPECT_EQ(background.header.next_element[3], nullptr);
    EXPECT_EQ(differing_fields(background, gaugetest::expected_background(header, background.header.next_element)), "");
}

TEST_F(WheellampsRecords, EachLampIsAnIconOfThreeImagesOnItsOwnToken) {
    // In the housings bitmap each position puts the striped bar, drawn at (3, 3) in its image,
    // exactly over that lamp's window: top 19+3, 2+3 gives (22, 5), lower left gives (5, 38),
    // lower right (38, 38). Moving a lamp means changing both the art and these records.
    const struct {
        const char* lamp;
        std::int32_t bitmap;
        PIXPOINT position;
        std::uint32_t token;
    } lamp_records[] = {
        {"top", 0x2000, {19, 2}, 332},
        {"lower left", 0x3000, {2, 35}, 333},
        {"lower right", 0x4000, {35, 35}, 334},
    };
    std::set<UpdateCallback> callbacks;
    for (std::size_t i = 0; i < std::size(lamp_records); ++i) {
        const auto& l = lamp_records[i];
        SCOPED_TRACE(l.lamp);
        const ELEMENT_ICON& icon = lamps.lamp(i);
        EXPECT_NE(icon.update_callback, nullptr);
        callbacks.insert(icon.update_callback);
        auto expected = zeroed<ELEMENT_ICON>();
        // For the first lamp failure_record is compared with itself; the check has force for the
        // other two, which must hold the same pointer.
        expected.header = {.element_type = ElementKind::icon,
                           .resource_id = l.bitmap,
                           .position = l.position,
                           .gauge_header = &header,
                           // one failure list for the three
                           .failure_record = lamps.lamp(0).header.failure_record,
                           .image_flags = image_flag::transparent | image_flag::erase | image_flag::bright};
        expected.token.id = l.token;
        expected.update_callback = icon.update_callback;
        expected.number_of_images = 3;
        EXPECT_EQ(differing_fields(icon, expected), "");
    }
    EXPECT_EQ(callbacks.size(), 3u) << "each lamp has its own update callback";
}

TEST_F(WheellampsRecords, TheSharedFailureListHidesTheLampsWhenTheElectricsFail) {
    // Reading the list through the first lamp is enough, since the icon test holds the other two
    // to the same pointer.
    const FAILURE_RECORD* failures = lamps.lamp(0).header.failure_record;
    ASSERT_NE(failures, nullptr);
    EXPECT_EQ(failures[0].system, FailureSystem::panel_electrics);
    EXPECT_EQ(failures[0].action, FailureAction::do_not_draw);
    // The none entry closes the list, so the electrics are its only failure.
    EXPECT_EQ(failures[1].system, FailureSystem::none);
    EXPECT_EQ(failures[1].action, FailureAction::none);
}

TEST_F(WheellampsRecords, MouseAreasCoverTheGaugeWithOneClickedChild) {
    // The mouse list is read only after install, and kill at the end pairs with it.
    lamps.gauge.install();
    ASSERT_NE(lamps.gauge.mouse().list(), nullptr);
    using enum MouseAreaKind;
    // The two end_of_parent entries close the two nested parents. The inner parent has the 67 x 68
    // size of the housings bitmap, and the child leaves a one-pixel margin on every side: 1+65 is
    // 66 of 67 across, 1+66 is 67 of 68 down. Its event id is the one the gear handle's click area
    // sends.
    const gaugetest::AreaEntry expected[] = {
        {parent, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
        {parent, 0, 0, 67, 68, Cursor::none, 0xa014, 0, 0, false},
        {child, 1, 1, 65, 66, Cursor::hand, 0, mouse_flag::left_single, 0x10022, false},
        {end_of_parent, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
        {end_of_parent, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
        {end_of_list, 0, 0, 0, 0, Cursor::none, 0, 0, 0, false},
    };
    EXPECT_EQ(gaugetest::mouse_entry_differences(lamps.gauge.mouse().list(), expected), std::vector<std::string>{});
    lamps.gauge.kill();
}

}  // namespace
