// A tree of named facts, gathered once and written either as JSON or as indented text, so
// that the two forms of gaugehost's inspection output always say the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "facts/json_writer.h"

namespace panelhost {

class Fact {
public:
    enum class Kind { null, truth, integer, number, text, list, record };

    Fact() = default;  // null
    Fact(bool truth) : kind_(Kind::truth), truth_(truth) {}
    Fact(std::int64_t integer) : kind_(Kind::integer), integer_(integer) {}
    Fact(double number) : kind_(Kind::number), number_(number) {}
    Fact(std::string text) : kind_(Kind::text), text_(std::move(text)) {}
    Fact(const char* text) : Fact(std::string(text)) {}
    static Fact list() { return Fact(Kind::list); }
    static Fact record() { return Fact(Kind::record); }

    // Records: a field, kept in the order added. Returns the field.
    Fact& add(std::string name, Fact value);
    // Lists: an item. Returns the item.
    Fact& push(Fact value);

    Kind kind() const { return kind_; }

    void write_json(JsonWriter& json) const;
    // The whole tree as one JSON text, ended by a line end.
    std::string json() const;
    // "name: value" lines, nested records and lists indented two spaces, list items of
    // records opened by "- ", small records of scalars on one line ("x 151, y 18").
    std::string text() const;

private:
    explicit Fact(Kind kind) : kind_(kind) {}
    bool scalar() const { return kind_ != Kind::list && kind_ != Kind::record; }
    std::string scalar_text() const;
    // A record of a few scalars, written on one line.
    bool small_record() const;
    // `prefix` opens the field's line; `indent` is its depth, for what it nests.
    void write_field(std::string& out, const std::string& prefix, const std::string& indent, const std::string& name) const;
    void write_fields(std::string& out, const std::string& first_prefix, const std::string& indent) const;

    Kind kind_ = Kind::null;
    bool truth_ = false;
    std::int64_t integer_ = 0;
    double number_ = 0.0;
    std::string text_;
    std::vector<Fact> items_;
    std::vector<std::pair<std::string, Fact>> fields_;
};

// The value, or null where there is none.
template <class Value>
Fact optional_fact(const std::optional<Value>& value) {
    if (!value) return Fact();
    if constexpr (std::is_integral_v<Value> && !std::is_same_v<Value, bool>) {
        return Fact(static_cast<std::int64_t>(*value));
    } else {
        return Fact(*value);
    }
}

}  // namespace panelhost
