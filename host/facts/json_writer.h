// A small streaming JSON writer for the report: objects, arrays, strings, numbers, truth
// values; indented two spaces per level, commas placed by the writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace panelhost {

class JsonWriter {
public:
    JsonWriter& begin_object();
    JsonWriter& end_object();
    JsonWriter& begin_array();
    JsonWriter& end_array();
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(double number);  // a NaN or an infinity, which JSON lacks, as null
    JsonWriter& value(bool truth);
    JsonWriter& null();

    const std::string& text() const { return out_; }

private:
    void before_value();
    void open(char bracket);
    void close(char bracket);

    std::string out_;
    std::vector<bool> has_items_;  // per open level: whether it holds an item yet
    bool after_key_ = false;
};

}  // namespace panelhost
