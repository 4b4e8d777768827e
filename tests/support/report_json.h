// gaugehost's JSON read back as data: parsed, never searched as text, and its trees of
// elements and mouse areas walked as lists.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gaugetest {

using Json = nlohmann::json;

// Throws (and so fails the test) for text that is no JSON.
Json parse_json(const std::string& text);

// A tree of records nested by their "children" lists, root first, depth first.
std::vector<Json> flattened(const Json& tree);

// The records among `records` whose field `name` holds `value`.
std::vector<Json> with_field(const std::vector<Json>& records, const std::string& name, const Json& value);
// The records among `records` that hold every field of `fields` with its value.
std::vector<Json> matching(const std::vector<Json>& records, const Json& fields);

}  // namespace gaugetest
