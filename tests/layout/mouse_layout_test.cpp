// Every built module's mouse-area list as its install routine hands it to the host, read as
// raw bytes at the host's offsets: each entry's kind, box, cursor, help, mouse flags, key event
// and mouse function in list order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_gauge.h"
#include "mouse_capture.h"

namespace layout {
namespace {

class RawMouseAreas : public BuiltGauge {
  protected:
    void SetUp() override {
        // The tests call the install routine through this raw pointer, so a fatal failure here
        // keeps their bodies from jumping to an address that holds no code.
        ASSERT_TRUE(module.holds_code(module.gauge_header().pointer(abi::gauge_header::install_routine)));
    }
};

// The eleven rows of 4 bytes cover all 44 bytes of an entry, so no separate check for unnamed
// bytes is needed.
std::vector<Field> area_fields(const ExpectedArea& area) {
    using namespace abi::mouse_area;
    // width is written with its namespace because the bare name would be ambiguous with the
    // function layout::width.
    return {
        u32("kind", kind, area.kind),
        i32("box x", x, area.box.x),
        i32("box y", y, area.box.y),
        i32("box width", abi::mouse_area::width, area.box.width),
        i32("box height", height, area.box.height),
        i32("cursor", cursor, area.cursor),
        u32("help id", help_id, area.help_id),
        u32("mouse flags", mouse_flags, area.mouse_flags),
        u32("key event", key_event, area.key_event),
        area.calls_mouse_function ? code("mouse function", abi::mouse_area::mouse_function)
                                  : zero("mouse function", abi::mouse_area::mouse_function),
        zero("last word", last_word),
    };
}

TEST_P(RawMouseAreas, InstallPassesTheSizeInTheRootsImageRecord) {
    const InstalledAreas installed = install_mouse_areas(module);
    // install_mouse_areas clears its result before the call, so zero means that the callback never
    // ran.
    ASSERT_NE(installed.image, 0u) << "element_list_install was called";
    EXPECT_EQ(installed.size, installed.image + abi::image::size) << "the width and height, one word into the record";
}

TEST_P(RawMouseAreas, ListHoldsTheGaugesEntriesInOrder) {
    const InstalledAreas installed = install_mouse_areas(module);
    const std::size_t entries = gauge.mouse_areas.size();
    // The expected table sets the count: three entries need 3 * 44 = 132 bytes inside one section
    // before any is read.
    ASSERT_TRUE(module.holds(installed.areas, static_cast<std::uint32_t>(entries * abi::mouse_area::size)))
        << "the list given to mouse_list_install lies in the module";
    for (std::size_t i = 0; i < entries; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const RawRecord entry(installed.areas + i * abi::mouse_area::size);
        for (const Field& field : area_fields(gauge.mouse_areas[i])) {
            for (const std::string& difference : field_differences(module, entry, field)) ADD_FAILURE() << difference;
        }
    }
}

// Both tests run once for each module given, with module_of naming the runs.
INSTANTIATE_TEST_SUITE_P(BuiltModules, RawMouseAreas, testing::ValuesIn(given_modules()), module_of);

}  // namespace
}  // namespace layout
