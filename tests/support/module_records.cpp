/*
 * Compares a module's gauge header with fixed values, and builds the header and background records
 * that a test can compare whole with the module's own. The builders start from a zeroed record and
 * set only the fields that may be non-zero, so a stray value elsewhere in the real record shows up
 * as a difference.
 */
#include "module_records.h"

#include "records.h"

namespace gaugetest {

std::string header_differences(const panelhost::Module& module, const GAUGEHDR& header, std::string_view name,
                               const ELEMENT_HEADER& root) {
    std::string differences;
    const auto differs = [&](bool wrong, const char* what) {
        if (wrong) differences += (differences.empty() ? "" : "; ") + std::string(what);
    };
    differs(header.gauge_header_version != 610, "header version is not 610");
    differs(!header.gauge_name || std::string_view(header.gauge_name) != name, "another gauge name");
    differs(header.size_x_mm != 100, "default width is not 100 mm");
    differs(header.size_y_mm != 0, "a default height is set");
    // The order matters: entry 1 is read only once entry 0 is known to be the root, so an empty
    // list is not read past its null.
    const bool listed = header.elements_list && header.elements_list[0] == &root && !header.elements_list[1];
    differs(!listed, "the element list is not the root alone");
    const bool only_gauge = module.gauges().size() == 1 && module.gauges()[0] == &header;
    differs(!only_gauge, "the module does not list this header as its one gauge");
    return differences;
}

GAUGEHDR expected_header(const GAUGEHDR& header) {
    auto expected = zeroed<GAUGEHDR>();
    expected.gauge_header_version = 610;
    // Pointers differ from module to module, so they are copied from the header under test, and
    // comparing them proves nothing about them.
    expected.gauge_name = header.gauge_name;
    expected.elements_list = header.elements_list;
    expected.query_routine = header.query_routine;
    expected.install_routine = header.install_routine;
    expected.initialize_routine = header.initialize_routine;
    expected.update_routine = header.update_routine;
    expected.generate_routine = header.generate_routine;
    expected.draw_routine = header.draw_routine;
    expected.kill_routine = header.kill_routine;
    expected.size_x_mm = 100;
    return expected;
}

ELEMENT_STATIC_IMAGE expected_background(const GAUGEHDR& header, ELEMENT_HEADER** children) {
    auto expected = zeroed<ELEMENT_STATIC_IMAGE>();
    // The cast is needed because the record's field takes a non-const pointer; the header is not
    // written through it here.
    expected.header = {.element_type = ElementKind::static_image,
                       .resource_id = 0x1000,
                       .position = {0, 0},
                       .gauge_header = const_cast<GAUGEHDR*>(&header),
                       .next_element = children,
                       .image_flags = image_flag::transparent};
    return expected;
}

}  // namespace gaugetest
