// The panel host's record types (gauge-header version 610), laid out byte for byte as the
// 32-bit host reads them: packed to 4 bytes, so a 64-bit float inside a record lies on a
// 4-byte boundary and no record pads before a token record or a float. Modules fill these
// records as static data; the emulator in host/ reads modules through the same declarations.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define HOST_CALL __stdcall
#else
// A native build (fuzzing, analysis) has one calling convention only.
#define HOST_CALL
#endif

// The layout checks hold for the 32-bit host; a native 64-bit build of the gauge code for
// analysis has other pointer sizes and skips them.
#if UINTPTR_MAX == 0xFFFFFFFFu
#define HOST_LAYOUT(...) static_assert(__VA_ARGS__)
#else
#define HOST_LAYOUT(...) static_assert(true)
#endif

// ---- Host enumerations, named once ----

enum class ElementKind : std::uint32_t {
    static_image = 0,
    needle = 1,
    string = 2,
    slider = 3,
    icon = 4,
};
inline constexpr ElementKind last_element_kind = ElementKind::icon;  // the highest number

namespace image_flag {
inline constexpr std::uint32_t transparent = 0x1;  // pure black (0, 0, 0) is not drawn
inline constexpr std::uint32_t erase = 0x2;        // previous picture erased before redraw
inline constexpr std::uint32_t bright = 0x4;       // stays lit at night
}  // namespace image_flag

enum class MouseAreaKind : std::uint32_t {
    end_of_list = 0,
    parent = 1,
    child = 2,
    end_of_parent = 3,
};

enum class Cursor : std::int32_t {
    none = -1,
    normal = 0,
    up_arrow = 1,
    down_arrow = 2,
    left_arrow = 3,
    right_arrow = 4,
    hand = 5,
    crosshair = 6,
};

namespace mouse_flag {
inline constexpr std::uint32_t left_single = 0x20000000;
inline constexpr std::uint32_t left_drag = 0x00800000;
}  // namespace mouse_flag

enum class FailureSystem : std::uint32_t { none = 0, panel_electrics = 1 };
enum class FailureAction : std::uint32_t { none = 0, do_not_draw = 3 };

inline constexpr std::uint32_t gauge_header_version = 610;
inline constexpr std::uint32_t module_id = 0x13;
inline constexpr std::uint32_t panels_table_id = 0x0F;

// Every record below is the host's, and the host packs its records to 4 bytes.
#pragma pack(push, 4)

// ---- Small types ----

struct PIXPOINT {
    std::int32_t x;
    std::int32_t y;
};
HOST_LAYOUT(sizeof(PIXPOINT) == 0x08);
HOST_LAYOUT(offsetof(PIXPOINT, y) == 0x04);

// The host's image record. Only its head is shared: the size, width then height, one
// 32-bit word in. The host may extend it.
struct IMAGE {
    std::uint32_t flags;
    PIXPOINT dim;  // x: width in pixels, y: height in pixels
};
HOST_LAYOUT(offsetof(IMAGE, dim) == 0x04);
HOST_LAYOUT(offsetof(IMAGE, dim) + offsetof(PIXPOINT, y) == 0x08);

struct IMAGE_SET {
    IMAGE* final;
    IMAGE* source;
};
HOST_LAYOUT(sizeof(IMAGE_SET) == 0x08);
HOST_LAYOUT(offsetof(IMAGE_SET, source) == 0x04);

// A token's current value: the host stores a 64-bit float, or a 32-bit integer in the
// low half. Both readings of the same eight bytes are used by gauges.
union TOKEN_VALUE {
    double number;
    std::int32_t low_int;
    std::uint8_t bytes[8];
};
HOST_LAYOUT(sizeof(TOKEN_VALUE) == 0x08);

struct MODULE_VAR {
    std::uint32_t id;  // the token number: the only field a module sets
    void* var_ptr;
    std::uint32_t var_type;
    TOKEN_VALUE value;
    TOKEN_VALUE previous;
};
HOST_LAYOUT(sizeof(MODULE_VAR) == 0x1C);
HOST_LAYOUT(offsetof(MODULE_VAR, id) == 0x00);
HOST_LAYOUT(offsetof(MODULE_VAR, var_ptr) == 0x04);
HOST_LAYOUT(offsetof(MODULE_VAR, var_type) == 0x08);
HOST_LAYOUT(offsetof(MODULE_VAR, value) == 0x0C);
HOST_LAYOUT(offsetof(MODULE_VAR, previous) == 0x14);

struct NONLINEARITY {
    PIXPOINT point;  // gauge pixels on the needle's path
    double value;
    double degrees;  // left 0.0 by the module; the host works it out
};
HOST_LAYOUT(sizeof(NONLINEARITY) == 0x18);
HOST_LAYOUT(offsetof(NONLINEARITY, point) == 0x00);
HOST_LAYOUT(offsetof(NONLINEARITY, value) == 0x08);
HOST_LAYOUT(offsetof(NONLINEARITY, degrees) == 0x10);

struct FAILURE_RECORD {
    FailureSystem system;
    FailureAction action;
};
HOST_LAYOUT(sizeof(FAILURE_RECORD) == 0x08);
HOST_LAYOUT(offsetof(FAILURE_RECORD, action) == 0x04);

// ---- Function types the records name ----

struct ELEMENT_HEADER;
struct GAUGEHDR;
struct MOUSERECT;

using RoutineFn = void(HOST_CALL*)();
using InstallFn = void(HOST_CALL*)(void* resource_file_handle);
using GenerateFn = void(HOST_CALL*)(std::uint32_t phase);
using UpdateCallback = double(HOST_CALL*)(MODULE_VAR* token);
using ReadoutCallback = double(HOST_CALL*)(double value);
using MouseFunction = std::int32_t(HOST_CALL*)(PIXPOINT* point, std::uint32_t mouse_flags);

// ---- Module exports ----

struct GAUGESLINKAGE {
    std::uint32_t module_id;
    RoutineFn module_init;
    RoutineFn module_deinit;
    std::uint32_t flags;
    std::uint32_t priority;
    std::uint32_t version;
    GAUGEHDR* gauge_list[2];  // the one gauge header, then null
};
HOST_LAYOUT(sizeof(GAUGESLINKAGE) == 0x20);
HOST_LAYOUT(offsetof(GAUGESLINKAGE, module_init) == 0x04);
HOST_LAYOUT(offsetof(GAUGESLINKAGE, module_deinit) == 0x08);
HOST_LAYOUT(offsetof(GAUGESLINKAGE, flags) == 0x0C);
HOST_LAYOUT(offsetof(GAUGESLINKAGE, priority) == 0x10);
HOST_LAYOUT(offsetof(GAUGESLINKAGE, version) == 0x14);
HOST_LAYOUT(offsetof(GAUGESLINKAGE, gauge_list) == 0x18);
HOST_LAYOUT(offsetof(GAUGESLINKAGE, gauge_list) + sizeof(GAUGEHDR*) == 0x1C);

struct PANELS;

struct IMPORT_ENTRY {
    std::uint32_t table_id;
    PANELS* table;
};

struct GAUGESIMPORT {
    IMPORT_ENTRY services;  // {panels_table_id, the host's table}
    IMPORT_ENTRY end;       // {0, null}
};
HOST_LAYOUT(sizeof(GAUGESIMPORT) == 0x10);
HOST_LAYOUT(sizeof(IMPORT_ENTRY) == 0x08);
HOST_LAYOUT(offsetof(GAUGESIMPORT, services) + offsetof(IMPORT_ENTRY, table) == 0x04);
HOST_LAYOUT(offsetof(GAUGESIMPORT, end) == 0x08);

// ---- Gauge header ----

struct GAUGEHDR {
    std::uint32_t gauge_header_version;
    const char* gauge_name;
    ELEMENT_HEADER** elements_list;  // null-ended; exactly the root element
    RoutineFn query_routine;
    InstallFn install_routine;
    RoutineFn initialize_routine;
    RoutineFn update_routine;
    GenerateFn generate_routine;
    RoutineFn draw_routine;
    RoutineFn kill_routine;
    void* resource_file_handle;
    std::uint32_t size_x_mm;
    std::uint32_t size_y_mm;
    float x_adjust;
    float y_adjust;
    void* window;
    void* panel_window_info;
    PIXPOINT position;
};
HOST_LAYOUT(sizeof(GAUGEHDR) == 0x4C);
HOST_LAYOUT(offsetof(GAUGEHDR, gauge_name) == 0x04);
HOST_LAYOUT(offsetof(GAUGEHDR, elements_list) == 0x08);
HOST_LAYOUT(offsetof(GAUGEHDR, query_routine) == 0x0C);
HOST_LAYOUT(offsetof(GAUGEHDR, install_routine) == 0x10);
HOST_LAYOUT(offsetof(GAUGEHDR, initialize_routine) == 0x14);
HOST_LAYOUT(offsetof(GAUGEHDR, update_routine) == 0x18);
HOST_LAYOUT(offsetof(GAUGEHDR, generate_routine) == 0x1C);
HOST_LAYOUT(offsetof(GAUGEHDR, draw_routine) == 0x20);
HOST_LAYOUT(offsetof(GAUGEHDR, kill_routine) == 0x24);
HOST_LAYOUT(offsetof(GAUGEHDR, resource_file_handle) == 0x28);
HOST_LAYOUT(offsetof(GAUGEHDR, size_x_mm) == 0x2C);
HOST_LAYOUT(offsetof(GAUGEHDR, size_y_mm) == 0x30);
HOST_LAYOUT(offsetof(GAUGEHDR, x_adjust) == 0x34);
HOST_LAYOUT(offsetof(GAUGEHDR, y_adjust) == 0x38);
HOST_LAYOUT(offsetof(GAUGEHDR, window) == 0x3C);
HOST_LAYOUT(offsetof(GAUGEHDR, panel_window_info) == 0x40);
HOST_LAYOUT(offsetof(GAUGEHDR, position) == 0x44);

// ---- Elements ----

// The resource_id of an element that shows no bitmap: a string.
inline constexpr std::int32_t no_bitmap = -1;

struct ELEMENT_HEADER {
    ElementKind element_type;
    std::int32_t resource_id;  // bitmap; an icon's first image; no_bitmap for a string
    PIXPOINT position;         // gauge pixels of the top-left corner; a needle's pivot
    PIXPOINT previous_position;
    PIXPOINT reference;        // the needle's pivot inside its bitmap; else (0, 0)
    GAUGEHDR* gauge_header;
    ELEMENT_HEADER* previous_element;
    ELEMENT_HEADER** next_element;  // null-ended children, or null
    const FAILURE_RECORD* failure_record;
    std::uint32_t image_flags;
    std::uint32_t special_instrumentation;
    std::uint32_t reserved;
};
HOST_LAYOUT(sizeof(ELEMENT_HEADER) == 0x3C);
HOST_LAYOUT(offsetof(ELEMENT_HEADER, resource_id) == 0x04);
HOST_LAYOUT(offsetof(ELEMENT_HEADER, position) == 0x08);
HOST_LAYOUT(offsetof(ELEMENT_HEADER, previous_position) == 0x10);
HOST_LAYOUT(offsetof(ELEMENT_HEADER, reference) == 0x18);
HOST_LAYOUT(offsetof(ELEMENT_HEADER, gauge_header) == 0x20);
HOST_LAYOUT(offsetof(ELEMENT_HEADER, previous_element) == 0x24);
HOST_LAYOUT(offsetof(ELEMENT_HEADER, next_element) == 0x28);
HOST_LAYOUT(offsetof(ELEMENT_HEADER, failure_record) == 0x2C);
HOST_LAYOUT(offsetof(ELEMENT_HEADER, image_flags) == 0x30);
HOST_LAYOUT(offsetof(ELEMENT_HEADER, special_instrumentation) == 0x34);
HOST_LAYOUT(offsetof(ELEMENT_HEADER, reserved) == 0x38);

struct ELEMENT_STATIC_IMAGE {
    ELEMENT_HEADER header;
    IMAGE_SET image;  // image.final is the image field the host fills at install
    void* save_buffer;
    void* device_context;
    void* bitmap_handle;
};
HOST_LAYOUT(sizeof(ELEMENT_STATIC_IMAGE) == 0x50);
HOST_LAYOUT(offsetof(ELEMENT_STATIC_IMAGE, image) == 0x3C);
HOST_LAYOUT(offsetof(ELEMENT_STATIC_IMAGE, save_buffer) == 0x44);
HOST_LAYOUT(offsetof(ELEMENT_STATIC_IMAGE, device_context) == 0x48);
HOST_LAYOUT(offsetof(ELEMENT_STATIC_IMAGE, bitmap_handle) == 0x4C);

struct ELEMENT_ICON {
    ELEMENT_HEADER header;
    MODULE_VAR token;
    UpdateCallback update_callback;
    std::uint32_t switch_type;  // 0: the callback's result is the image index
    std::uint32_t switch_count;
    double scale;
    std::int32_t offset;
    std::uint32_t number_of_images;
    std::uint32_t current_image;
    std::uint32_t target_image;
    IMAGE_SET* image_sets;  // host's: one set per image
    void* save_buffer;
};
HOST_LAYOUT(sizeof(ELEMENT_ICON) == 0x84);
HOST_LAYOUT(offsetof(ELEMENT_ICON, token) == 0x3C);
HOST_LAYOUT(offsetof(ELEMENT_ICON, update_callback) == 0x58);
HOST_LAYOUT(offsetof(ELEMENT_ICON, switch_type) == 0x5C);
HOST_LAYOUT(offsetof(ELEMENT_ICON, switch_count) == 0x60);
HOST_LAYOUT(offsetof(ELEMENT_ICON, scale) == 0x64);
HOST_LAYOUT(offsetof(ELEMENT_ICON, offset) == 0x6C);
HOST_LAYOUT(offsetof(ELEMENT_ICON, number_of_images) == 0x70);
HOST_LAYOUT(offsetof(ELEMENT_ICON, current_image) == 0x74);
HOST_LAYOUT(offsetof(ELEMENT_ICON, target_image) == 0x78);
HOST_LAYOUT(offsetof(ELEMENT_ICON, image_sets) == 0x7C);
HOST_LAYOUT(offsetof(ELEMENT_ICON, save_buffer) == 0x80);

struct ELEMENT_SLIDER {
    ELEMENT_HEADER header;
    MODULE_VAR x_token;
    UpdateCallback x_callback;
    double x_scale;
    MODULE_VAR y_token;
    UpdateCallback y_callback;
    double y_scale;
    IMAGE_SET image;
    PIXPOINT save_position;
    void* save_buffer;
};
HOST_LAYOUT(sizeof(ELEMENT_SLIDER) == 0xA0);
HOST_LAYOUT(offsetof(ELEMENT_SLIDER, x_token) == 0x3C);
HOST_LAYOUT(offsetof(ELEMENT_SLIDER, x_callback) == 0x58);
HOST_LAYOUT(offsetof(ELEMENT_SLIDER, x_scale) == 0x5C);
HOST_LAYOUT(offsetof(ELEMENT_SLIDER, y_token) == 0x64);
HOST_LAYOUT(offsetof(ELEMENT_SLIDER, y_callback) == 0x80);
HOST_LAYOUT(offsetof(ELEMENT_SLIDER, y_scale) == 0x84);
HOST_LAYOUT(offsetof(ELEMENT_SLIDER, image) == 0x8C);
HOST_LAYOUT(offsetof(ELEMENT_SLIDER, save_position) == 0x94);
HOST_LAYOUT(offsetof(ELEMENT_SLIDER, save_buffer) == 0x9C);

struct ELEMENT_NEEDLE {
    ELEMENT_HEADER header;
    MODULE_VAR token;
    UpdateCallback update_callback;
    UpdateCallback unused_callbacks[3];
    PIXPOINT reference_host;
    NONLINEARITY* nonlinearity;  // the host may fill in the angles
    std::uint32_t nonlinearity_entries;
    std::int32_t max_degrees_per_tick;
    double goal_value;
    double goal_angle;
    double angle;
    PIXPOINT old_reference;
    PIXPOINT corners[4];
    IMAGE_SET needle_image;
    void* texture_image;
    void* texture_handle;
    void* save_buffer;
    PIXPOINT save_position;
};
HOST_LAYOUT(sizeof(ELEMENT_NEEDLE) == 0xD8);
HOST_LAYOUT(offsetof(ELEMENT_NEEDLE, token) == 0x3C);
HOST_LAYOUT(offsetof(ELEMENT_NEEDLE, update_callback) == 0x58);
HOST_LAYOUT(offsetof(ELEMENT_NEEDLE, unused_callbacks) == 0x5C);
HOST_LAYOUT(offsetof(ELEMENT_NEEDLE, reference_host) == 0x68);
HOST_LAYOUT(offsetof(ELEMENT_NEEDLE, nonlinearity) == 0x70);
HOST_LAYOUT(offsetof(ELEMENT_NEEDLE, nonlinearity_entries) == 0x74);
HOST_LAYOUT(offsetof(ELEMENT_NEEDLE, max_degrees_per_tick) == 0x78);
HOST_LAYOUT(offsetof(ELEMENT_NEEDLE, goal_value) == 0x7C);
HOST_LAYOUT(offsetof(ELEMENT_NEEDLE, goal_angle) == 0x84);
HOST_LAYOUT(offsetof(ELEMENT_NEEDLE, angle) == 0x8C);
HOST_LAYOUT(offsetof(ELEMENT_NEEDLE, old_reference) == 0x94);
HOST_LAYOUT(offsetof(ELEMENT_NEEDLE, corners) == 0x9C);
HOST_LAYOUT(offsetof(ELEMENT_NEEDLE, needle_image) == 0xBC);
HOST_LAYOUT(offsetof(ELEMENT_NEEDLE, texture_image) == 0xC4);
HOST_LAYOUT(offsetof(ELEMENT_NEEDLE, texture_handle) == 0xC8);
HOST_LAYOUT(offsetof(ELEMENT_NEEDLE, save_buffer) == 0xCC);
HOST_LAYOUT(offsetof(ELEMENT_NEEDLE, save_position) == 0xD0);

struct ELEMENT_STRING {
    ELEMENT_HEADER header;
    MODULE_VAR tokens[3];  // the first is the readout's value
    double saved_values[3];
    UpdateCallback token_callbacks[3];
    ReadoutCallback readout_callback;
    char* text;  // the host's text buffer, null as built
    char* old_text;
    PIXPOINT box;  // x: width, y: height in pixels
    void* string_image;
    void* save_buffer;
    std::uint32_t text_color;  // Windows colour values, 0x00bbggrr
    std::uint32_t background_color;
    std::uint32_t highlight_color;
    void* device_context;
    void* font;
    void* old_font;
    void* bitmap;
    void* old_bitmap;
    void* brush;
    void* old_brush;
    char font_face[32];
    std::uint32_t font_weight;
    std::uint8_t char_set;
    std::uint32_t draw_text_flags;
    std::uint16_t max_characters;
    std::uint16_t char_width;
    std::uint16_t selection_start;
    std::uint16_t selection_end;
    void* sequence;
    void* saved_sequence;
};
HOST_LAYOUT(sizeof(ELEMENT_STRING) == 0x134);
HOST_LAYOUT(offsetof(ELEMENT_STRING, tokens) == 0x3C);
HOST_LAYOUT(offsetof(ELEMENT_STRING, saved_values) == 0x90);
HOST_LAYOUT(offsetof(ELEMENT_STRING, token_callbacks) == 0xA8);
HOST_LAYOUT(offsetof(ELEMENT_STRING, readout_callback) == 0xB4);
HOST_LAYOUT(offsetof(ELEMENT_STRING, text) == 0xB8);
HOST_LAYOUT(offsetof(ELEMENT_STRING, old_text) == 0xBC);
HOST_LAYOUT(offsetof(ELEMENT_STRING, box) == 0xC0);
HOST_LAYOUT(offsetof(ELEMENT_STRING, string_image) == 0xC8);
HOST_LAYOUT(offsetof(ELEMENT_STRING, save_buffer) == 0xCC);
HOST_LAYOUT(offsetof(ELEMENT_STRING, text_color) == 0xD0);
HOST_LAYOUT(offsetof(ELEMENT_STRING, background_color) == 0xD4);
HOST_LAYOUT(offsetof(ELEMENT_STRING, highlight_color) == 0xD8);
HOST_LAYOUT(offsetof(ELEMENT_STRING, device_context) == 0xDC);
HOST_LAYOUT(offsetof(ELEMENT_STRING, font) == 0xE0);
HOST_LAYOUT(offsetof(ELEMENT_STRING, old_font) == 0xE4);
HOST_LAYOUT(offsetof(ELEMENT_STRING, bitmap) == 0xE8);
HOST_LAYOUT(offsetof(ELEMENT_STRING, old_bitmap) == 0xEC);
HOST_LAYOUT(offsetof(ELEMENT_STRING, brush) == 0xF0);
HOST_LAYOUT(offsetof(ELEMENT_STRING, old_brush) == 0xF4);
HOST_LAYOUT(offsetof(ELEMENT_STRING, font_face) == 0xF8);
HOST_LAYOUT(offsetof(ELEMENT_STRING, font_weight) == 0x118);
HOST_LAYOUT(offsetof(ELEMENT_STRING, char_set) == 0x11C);
HOST_LAYOUT(offsetof(ELEMENT_STRING, draw_text_flags) == 0x120);
HOST_LAYOUT(offsetof(ELEMENT_STRING, max_characters) == 0x124);
HOST_LAYOUT(offsetof(ELEMENT_STRING, char_width) == 0x126);
HOST_LAYOUT(offsetof(ELEMENT_STRING, selection_start) == 0x128);
HOST_LAYOUT(offsetof(ELEMENT_STRING, selection_end) == 0x12A);
HOST_LAYOUT(offsetof(ELEMENT_STRING, sequence) == 0x12C);
HOST_LAYOUT(offsetof(ELEMENT_STRING, saved_sequence) == 0x130);

// ---- Mouse areas ----

struct MOUSERECT {
    MouseAreaKind kind;
    std::int32_t x;  // box, relative to the enclosing parent
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
    Cursor cursor;
    std::uint32_t help_id;
    std::uint32_t mouse_flags;
    std::uint32_t event_id;
    MouseFunction mouse_function;
    std::uint32_t api_data;  // zero in every entry
};
HOST_LAYOUT(sizeof(MOUSERECT) == 0x2C);
HOST_LAYOUT(offsetof(MOUSERECT, kind) == 0x00);
HOST_LAYOUT(offsetof(MOUSERECT, x) == 0x04);
HOST_LAYOUT(offsetof(MOUSERECT, y) == 0x08);
HOST_LAYOUT(offsetof(MOUSERECT, width) == 0x0C);
HOST_LAYOUT(offsetof(MOUSERECT, height) == 0x10);
HOST_LAYOUT(offsetof(MOUSERECT, cursor) == 0x14);
HOST_LAYOUT(offsetof(MOUSERECT, help_id) == 0x18);
HOST_LAYOUT(offsetof(MOUSERECT, mouse_flags) == 0x1C);
HOST_LAYOUT(offsetof(MOUSERECT, event_id) == 0x20);
HOST_LAYOUT(offsetof(MOUSERECT, mouse_function) == 0x24);
HOST_LAYOUT(offsetof(MOUSERECT, api_data) == 0x28);

// ---- Host services table ----

struct PANELS {
    void* host_slots[0x60 / 4];  // the host's own, below 0x60
    std::uint32_t(HOST_CALL* element_list_query)(ELEMENT_HEADER* root);
    std::uint32_t(HOST_CALL* element_list_install)(ELEMENT_HEADER* root, void* resource_file_handle);
    std::uint32_t(HOST_CALL* element_list_initialize)(ELEMENT_HEADER* root);
    std::uint32_t(HOST_CALL* element_list_update)(ELEMENT_HEADER* root);
    std::uint32_t(HOST_CALL* element_list_generate)(ELEMENT_HEADER* root, std::uint32_t phase);
    std::uint32_t(HOST_CALL* element_list_plot)(ELEMENT_HEADER* root);
    void* element_list_erase;  // the host's; no module calls it
    std::uint32_t(HOST_CALL* element_list_kill)(ELEMENT_HEADER* root);
    std::uint32_t(HOST_CALL* mouse_list_install)(MOUSERECT* areas, GAUGEHDR* gauge, PIXPOINT* size);
    std::uint32_t(HOST_CALL* mouse_list_register)(MOUSERECT* areas, GAUGEHDR* gauge);
    std::uint32_t(HOST_CALL* mouse_list_unregister)(MOUSERECT* areas, GAUGEHDR* gauge);
    void* panel_window_service;  // the host's; no module calls it
    std::uint32_t(HOST_CALL* trigger_key_event)(std::uint32_t event, std::uint32_t value);
};
HOST_LAYOUT(sizeof(PANELS) == 0x94);
HOST_LAYOUT(offsetof(PANELS, element_list_query) == 0x60);
HOST_LAYOUT(offsetof(PANELS, element_list_install) == 0x64);
HOST_LAYOUT(offsetof(PANELS, element_list_initialize) == 0x68);
HOST_LAYOUT(offsetof(PANELS, element_list_update) == 0x6C);
HOST_LAYOUT(offsetof(PANELS, element_list_generate) == 0x70);
HOST_LAYOUT(offsetof(PANELS, element_list_plot) == 0x74);
HOST_LAYOUT(offsetof(PANELS, element_list_erase) == 0x78);
HOST_LAYOUT(offsetof(PANELS, element_list_kill) == 0x7C);
HOST_LAYOUT(offsetof(PANELS, mouse_list_install) == 0x80);
HOST_LAYOUT(offsetof(PANELS, mouse_list_register) == 0x84);
HOST_LAYOUT(offsetof(PANELS, mouse_list_unregister) == 0x88);
HOST_LAYOUT(offsetof(PANELS, panel_window_service) == 0x8C);
HOST_LAYOUT(offsetof(PANELS, trigger_key_event) == 0x90);

#pragma pack(pop)
