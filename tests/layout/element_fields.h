// What each element of a gauge must hold, as rows of raw fields: the common header that
// every element shares and the fields of each kind, with the fields the host owns, and a
// token record's every field but its id, expected zero as the module ships them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "field_checks.h"

namespace layout {

struct Point {
    std::int32_t x;
    std::int32_t y;
};

// An element as a gauge's table gives it: the common header, then the fields of its kind.
struct ExpectedElement {
    std::string_view name;
    int parent;  // index of its parent in the gauge's table, root first; -1 for the root
    std::uint32_t kind;
    std::int32_t bitmap;
    Point position;
    std::uint32_t image_flags;
    std::vector<Field> kind_fields;
    Point reference{0, 0};
    std::span<const FailurePair> failures{};  // empty: no failure list
};

// The record's size, by its kind.
abi::Offset record_size(const ExpectedElement& element);

// Every field of the element that the checks name, common header first.
std::vector<Field> expected_fields(const ExpectedElement& element);

// The fields of each kind after the common header.
std::vector<Field> static_image_fields();
std::vector<Field> icon_fields(std::uint32_t token, std::uint32_t number_of_images);
// Sliders move along y only: the x axis has token 0 and scale 0.0; neither axis a callback.
std::vector<Field> slider_fields(std::uint32_t y_token, double y_scale);
std::vector<Field> needle_fields(std::uint32_t token, std::span<const ScalePoint> scale, std::int32_t max_turn_degrees);

struct Readout {
    std::array<std::uint32_t, 3> tokens;
    Point box;
    std::uint32_t text_colour;
    std::uint32_t background_colour;
    std::uint32_t highlight_colour;
    std::string_view font_face;
    std::uint32_t font_weight;
    std::uint8_t char_set;
    std::uint32_t draw_text_flags;
    std::uint16_t characters;
};
std::vector<Field> string_fields(const Readout& readout);

}  // namespace layout
