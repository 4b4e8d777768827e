// What a gauge module supplies to the shared frame: its three records, each defined once in
// the module's own source. The frame's routines, Linkage and ImportTable are bound to them
// by name when the module is linked.
#pragma once

#include "host_records.h"
#include "whole_numbers.h"

// Where the host stores its services table; defined and exported by the frame.
extern "C" GAUGESIMPORT ImportTable;

namespace gauge {
extern GAUGEHDR header;
extern ELEMENT_STATIC_IMAGE root;
extern MOUSERECT mouse_areas[];
}  // namespace gauge

namespace frame {

// The seven gauge routines, one implementation for every module.
void HOST_CALL query();
void HOST_CALL install(void* resource_file_handle);
void HOST_CALL initialize();
void HOST_CALL update();
void HOST_CALL generate(std::uint32_t phase);
void HOST_CALL draw();
void HOST_CALL kill();

// The host's services table as the host stored it in ImportTable, read afresh at every call:
// the host may swap its table between calls.
inline PANELS& services() { return *ImportTable.services.table; }

// Triggers a key event. Always inline, so that a mouse function's call goes straight to the
// host's service, with no call of the module's own that would push the arguments again.
[[gnu::always_inline]] inline std::uint32_t trigger_key_event(std::uint32_t event, std::uint32_t value) {
    return services().trigger_key_event(event, value);
}

inline constexpr std::uint32_t default_width_mm = 100;
inline constexpr std::int32_t background_bitmap = 0x1000;

// The header's element list: the root, alone.
extern ELEMENT_HEADER* elements_list[];

// The header every module carries: only the gauge name differs.
constexpr GAUGEHDR gauge_header(const char* gauge_name) {
    return {
        .gauge_header_version = gauge_header_version,
        .gauge_name = gauge_name,
        .elements_list = elements_list,
        .query_routine = query,
        .install_routine = install,
        .initialize_routine = initialize,
        .update_routine = update,
        .generate_routine = generate,
        .draw_routine = draw,
        .kill_routine = kill,
        .size_x_mm = default_width_mm,
    };
}

// Every gauge's root: its background bitmap at the origin, pure black not drawn, with the
// gauge's further elements as its children (null for none).
constexpr ELEMENT_STATIC_IMAGE background(ELEMENT_HEADER** children) {
    return {
        .header = {.element_type = ElementKind::static_image,
                   .resource_id = background_bitmap,
                   .position = {0, 0},
                   .gauge_header = &gauge::header,
                   .next_element = children,
                   .image_flags = image_flag::transparent},
    };
}

// The entries that close mouse-area parents and the list.
inline constexpr MOUSERECT end_of_parent = {.kind = MouseAreaKind::end_of_parent, .cursor = Cursor::none};
inline constexpr MOUSERECT end_of_list = {.kind = MouseAreaKind::end_of_list, .cursor = Cursor::none};

// The host's test for zero: equal, or unordered (a NaN takes the equal branch too).
constexpr bool equal_or_unordered(double value, double to) { return !(value < to) && !(value > to); }

}  // namespace frame
