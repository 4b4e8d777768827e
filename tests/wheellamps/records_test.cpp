// The wheellamps records as the loaded module holds them, read through the frame's
// declarations: every field the gauge sets, and zero in every other byte.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>

#include "arguments.h"
#include "host.h"
#include "services.h"

namespace {

// A field of a record by its place: offset and size in bytes.
struct Field {
    std::size_t offset;
    std::size_t size;
};
#define FIELD(Record, member) (Field{offsetof(Record, member), sizeof(Record{}.member)})

// Every byte of the record outside the fields listed (which the test checks one by one) is
// zero: the host's fields, the padding and whatever the gauge leaves unset.
template <class Record>
void expect_zero_apart_from(const Record& record, std::initializer_list<Field> fields) {
    std::vector<std::uint8_t> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    for (const Field& field : fields) std::memset(bytes.data() + field.offset, 0, field.size);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != 0) {
            ADD_FAILURE() << "byte " << std::hex << "0x" << i << " is 0x" << int{bytes[i]} << ", expected 0";
            return;
        }
    }
}

class WheellampsRecords : public testing::Test {
  protected:
    ELEMENT_STATIC_IMAGE& root() const { return reinterpret_cast<ELEMENT_STATIC_IMAGE&>(gauge.root()); }
    ELEMENT_ICON& lamp(std::size_t i) const { return reinterpret_cast<ELEMENT_ICON&>(*root().header.next_element[i]); }

    panelhost::Host host;
    panelhost::Gauge& gauge = host.open(gaugetest::argument(0, "wheellamps.gau"), "wheellamps");
    GAUGEHDR& header = gauge.header();
};

TEST_F(WheellampsRecords, LinkageLeadsToTheOneGaugeHeader) {
    const GAUGESLINKAGE& linkage = gauge.module().linkage();
    EXPECT_EQ(linkage.module_id, 0x13u);
    EXPECT_NE(linkage.module_init, nullptr);
    EXPECT_NE(linkage.module_deinit, nullptr);
    EXPECT_EQ(linkage.gauge_list[0], &header);
    EXPECT_EQ(linkage.gauge_list[1], nullptr);
    expect_zero_apart_from(linkage, {FIELD(GAUGESLINKAGE, module_id), FIELD(GAUGESLINKAGE, module_init),
                                     FIELD(GAUGESLINKAGE, module_deinit), FIELD(GAUGESLINKAGE, gauge_list[0])});

    const GAUGESIMPORT& imports = gauge.module().import_table();
    EXPECT_EQ(imports.services.table_id, 0x0Fu);
    EXPECT_EQ(imports.services.table, &panelhost::services_table());
    EXPECT_EQ(imports.end.table_id, 0u);
    EXPECT_EQ(imports.end.table, nullptr);
}

TEST_F(WheellampsRecords, HeaderNamesTheGaugeItsRoutinesAndItsWidth) {
    EXPECT_EQ(header.gauge_header_version, 610u);
    EXPECT_STREQ(header.gauge_name, "wheellamps");
    ASSERT_NE(header.elements_list, nullptr);
    EXPECT_EQ(header.elements_list[0], &root().header);
    EXPECT_EQ(header.elements_list[1], nullptr);
    const std::set<const void*> routines = {
        reinterpret_cast<const void*>(header.query_routine),    reinterpret_cast<const void*>(header.install_routine),
        reinterpret_cast<const void*>(header.initialize_routine), reinterpret_cast<const void*>(header.update_routine),
        reinterpret_cast<const void*>(header.generate_routine), reinterpret_cast<const void*>(header.draw_routine),
        reinterpret_cast<const void*>(header.kill_routine)};
    EXPECT_EQ(routines.size(), 7u) << "seven distinct routines";
    EXPECT_FALSE(routines.contains(nullptr));
    EXPECT_EQ(header.size_x_mm, 100u);
    expect_zero_apart_from(header, {FIELD(GAUGEHDR, gauge_header_version), FIELD(GAUGEHDR, gauge_name),
                                    FIELD(GAUGEHDR, elements_list), FIELD(GAUGEHDR, query_routine),
                                    FIELD(GAUGEHDR, install_routine), FIELD(GAUGEHDR, initialize_routine),
                                    FIELD(GAUGEHDR, update_routine), FIELD(GAUGEHDR, generate_routine),
                                    FIELD(GAUGEHDR, draw_routine), FIELD(GAUGEHDR, kill_routine),
                                    FIELD(GAUGEHDR, size_x_mm)});
}

TEST_F(WheellampsRecords, RootIsTheTransparentBackgroundOverThreeLamps) {
    const ELEMENT_HEADER& r = root().header;
    EXPECT_EQ(r.element_type, ElementKind::static_image);
    EXPECT_EQ(r.resource_id, 0x1000);
    EXPECT_EQ(r.gauge_header, &header);
    EXPECT_EQ(r.image_flags, 0x1u);
    ASSERT_NE(r.next_element, nullptr);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(r.next_element[i], nullptr) << "child " << i;
    EXPECT_EQ(r.next_element[3], nullptr);
    expect_zero_apart_from(root(), {FIELD(ELEMENT_STATIC_IMAGE, header.element_type),
                                    FIELD(ELEMENT_STATIC_IMAGE, header.resource_id),
                                    FIELD(ELEMENT_STATIC_IMAGE, header.gauge_header),
                                    FIELD(ELEMENT_STATIC_IMAGE, header.next_element),
                                    FIELD(ELEMENT_STATIC_IMAGE, header.image_flags)});
}

TEST_F(WheellampsRecords, EachLampIsAnIconOfThreeImagesOnItsOwnToken) {
    const struct {
        const char* lamp;
        std::int32_t bitmap;
        PIXPOINT position;
        std::uint32_t token;
    } lamps[] = {
        {"top", 0x2000, {19, 2}, 332},
        {"lower left", 0x3000, {2, 35}, 333},
        {"lower right", 0x4000, {35, 35}, 334},
    };
    std::set<UpdateCallback> callbacks;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(lamps[i].lamp);
        const ELEMENT_ICON& icon = lamp(i);
        EXPECT_EQ(icon.header.element_type, ElementKind::icon);
        EXPECT_EQ(icon.header.resource_id, lamps[i].bitmap);
        EXPECT_EQ(icon.header.position.x, lamps[i].position.x);
        EXPECT_EQ(icon.header.position.y, lamps[i].position.y);
        EXPECT_EQ(icon.header.gauge_header, &header);
        EXPECT_EQ(icon.header.failure_record, lamp(0).header.failure_record) << "one failure list for the three";
        EXPECT_EQ(icon.header.image_flags, 0x7u);
        EXPECT_EQ(icon.token.id, lamps[i].token);
        EXPECT_NE(icon.update_callback, nullptr);
        EXPECT_EQ(icon.number_of_images, 3u);
        callbacks.insert(icon.update_callback);
        expect_zero_apart_from(icon, {FIELD(ELEMENT_ICON, header.element_type), FIELD(ELEMENT_ICON, header.resource_id),
                                      FIELD(ELEMENT_ICON, header.position), FIELD(ELEMENT_ICON, header.gauge_header),
                                      FIELD(ELEMENT_ICON, header.failure_record), FIELD(ELEMENT_ICON, header.image_flags),
                                      FIELD(ELEMENT_ICON, token.id), FIELD(ELEMENT_ICON, update_callback),
                                      FIELD(ELEMENT_ICON, number_of_images)});
    }
    EXPECT_EQ(callbacks.size(), 3u) << "each lamp has its own update callback";
}

TEST_F(WheellampsRecords, TheSharedFailureListHidesTheLampsWhenTheElectricsFail) {
    const FAILURE_RECORD* failures = lamp(0).header.failure_record;
    ASSERT_NE(failures, nullptr);
    EXPECT_EQ(failures[0].system, FailureSystem::panel_electrics);
    EXPECT_EQ(failures[0].action, FailureAction::do_not_draw);
    EXPECT_EQ(failures[1].system, FailureSystem::none);
    EXPECT_EQ(failures[1].action, FailureAction::none);
}

std::string describe(const MOUSERECT& area) {
    std::ostringstream text;
    text << "kind " << static_cast<int>(area.kind) << ", box (" << area.x << ", " << area.y << ", " << area.width << ", "
         << area.height << "), cursor " << static_cast<int>(area.cursor) << std::hex << ", help 0x" << area.help_id
         << ", flags 0x" << area.mouse_flags << ", event 0x" << area.event_id << ", function "
         << reinterpret_cast<const void*>(area.mouse_function) << ", last word 0x" << area.api_data;
    return text.str();
}

TEST_F(WheellampsRecords, MouseAreasCoverTheGaugeWithOneClickedChild) {
    gauge.install();
    const MOUSERECT* areas = gauge.mouse().list();
    ASSERT_NE(areas, nullptr);
    const MOUSERECT end_of_parent{.kind = MouseAreaKind::end_of_parent, .cursor = Cursor::none};
    const MOUSERECT expected[] = {
        {.kind = MouseAreaKind::parent, .cursor = Cursor::none},
        {.kind = MouseAreaKind::parent, .width = 67, .height = 68, .cursor = Cursor::none, .help_id = 0xa014},
        {.kind = MouseAreaKind::child, .x = 1, .y = 1, .width = 65, .height = 66, .cursor = Cursor::hand,
         .mouse_flags = 0x20000000, .event_id = 0x10022},
        end_of_parent,
        end_of_parent,
        {.kind = MouseAreaKind::end_of_list, .cursor = Cursor::none},
    };
    static_assert(sizeof(MOUSERECT) == 11 * 4, "no padding: whole entries compare as bytes");
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i);
        EXPECT_EQ(std::memcmp(&areas[i], &expected[i], sizeof(MOUSERECT)), 0)
            << "got " << describe(areas[i]) << "\nexpected " << describe(expected[i]);
    }
    gauge.kill();
}

}  // namespace
