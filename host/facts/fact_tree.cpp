/*
 * Holds a tree of named values and writes it as JSON or as indented text. Callers build it by
 * adding fields to records and items to lists, and the order of insertion is the order of output.
 * JSON follows each node's kind directly, while the text form passes between two functions that
 * call each other with a deeper indent for each level and keep short values on one line.
 */
#include "facts/fact_tree.h"

#include <algorithm>

#include "base/text_format.h"

namespace panelhost {

// Returns the stored value, not the argument, so the caller can go on filling it in place. Names
// are not compared: adding one twice gives two fields.
Fact& Fact::add(std::string name, Fact value) {
    fields_.emplace_back(std::move(name), std::move(value));
    return fields_.back().second;
}

Fact& Fact::push(Fact value) {
    items_.push_back(std::move(value));
    return items_.back();
}

void Fact::write_json(JsonWriter& json) const {
    switch (kind_) {
        case Kind::null: json.null(); break;
        case Kind::truth: json.value(truth_); break;
        case Kind::integer: json.value(integer_); break;
        case Kind::number: json.value(number_); break;
        case Kind::text: json.value(text_); break;
        case Kind::list:
            json.begin_array();
            for (const Fact& item : items_) item.write_json(json);
            json.end_array();
            break;
        case Kind::record:
            json.begin_object();
            for (const auto& [name, value] : fields_) {
                json.key(name);
                value.write_json(json);
            }
            json.end_object();
            break;
    }
}

std::string Fact::json() const {
    JsonWriter writer;
    write_json(writer);
    return writer.text();
}

// A null gives "none", and so would a list or record, which is why write_field tests for a scalar
// before asking.
std::string Fact::scalar_text() const {
    switch (kind_) {
        case Kind::truth: return truth_ ? "yes" : "no";
        case Kind::integer: return std::to_string(integer_);
        case Kind::number: return number(number_);
        case Kind::text: return text_;
        default: return "none";
    }
}

bool Fact::small_record() const {
    constexpr std::size_t most_inline_fields = 4;
    // An empty record is refused here so that write_field gives it "none" instead of a bare name.
    if (kind_ != Kind::record || fields_.empty() || fields_.size() > most_inline_fields) return false;
    return std::all_of(fields_.begin(), fields_.end(), [](const auto& field) { return field.second.scalar(); });
}

// Tries the shortest form first: a scalar, a small record, nothing at all, a list of scalars, and
// last an indented block. The prefix opens the first line and the indent the lines beneath; they
// differ for list items, whose prefix ends in a dash.
void Fact::write_field(std::string& out, const std::string& prefix, const std::string& indent, const std::string& name) const {
    out.append(prefix).append(name).append(":");
    if (scalar()) {
        out.append(" ").append(scalar_text()).append("\n");
        return;
    }
    if (small_record()) {
        // "position: x 151, y 18"
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            out.append(i == 0 ? " " : ", ").append(fields_[i].first).append(" ").append(fields_[i].second.scalar_text());
        }
        out.append("\n");
        return;
    }
    const bool empty = kind_ == Kind::list ? items_.empty() : fields_.empty();
    if (empty) {
        out.append(" none\n");
        return;
    }
    // Comes after the test for empty, since all_of is true for an empty list. Items 3 and 5 are
    // written as "3, 5" after the name.
    const bool all_scalar = kind_ == Kind::list && std::all_of(items_.begin(), items_.end(), [](const Fact& item) { return item.scalar(); });
    if (all_scalar) {
        for (std::size_t i = 0; i < items_.size(); ++i) out.append(i == 0 ? " " : ", ").append(items_[i].scalar_text());
        out.append("\n");
        return;
    }
    out.append("\n");
    const std::string inner = indent + "  ";
    if (kind_ == Kind::record) {
        write_fields(out, inner, inner);
        return;
    }
    for (const Fact& item : items_) {
        if (item.kind_ == Kind::record) {
            // The two spaces match the width of the dash, so the fields line up: a record with a 1
            // and b 2 gives "- a: 1" and, below it, "  b: 2".
            item.write_fields(out, inner + "- ", inner + "  ");
        } else {
            // An item that is not a record has no field name to show, so it goes under the word
            // "item".
            item.write_field(out, inner + "- ", inner + "  ", "item");
        }
    }
}

void Fact::write_fields(std::string& out, const std::string& first_prefix, const std::string& indent) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // The first field alone takes the prefix that may carry the dash.
        fields_[i].second.write_field(out, i == 0 ? first_prefix : indent, indent, fields_[i].first);
    }
}

std::string Fact::text() const {
    std::string out;
    // The fields of a top record start at the margin without a heading. Anything else needs a name
    // for its line, so a list of 1 and 2 reads "items: 1, 2".
    if (kind_ == Kind::record) {
        write_fields(out, "", "");
    } else {
        write_field(out, "", "", "items");
    }
    return out;
}

}  // namespace panelhost
