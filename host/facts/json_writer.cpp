/*
 * Appends JSON to one string as the calls arrive, using has_items_ as a stack with one entry per
 * open object or array. Each value, key and opening bracket first passes through before_value,
 * which places the comma, line end and indentation. Callers must close each level they open, and
 * inside an object give a key before each value.
 */
#include "facts/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace panelhost {

void JsonWriter::before_value() {
    // A value that follows its key stays on the key's line; the comma and indentation were already
    // placed for the key.
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (has_items_.empty()) return;
    if (has_items_.back()) out_ += ',';
    has_items_.back() = true;
    out_ += '\n';
    out_.append(2 * has_items_.size(), ' ');
}

void JsonWriter::open(char bracket) {
    // This must come before the push, so that the bracket counts as an item of the level around it
    // and not of the one it opens.
    before_value();
    out_ += bracket;
    has_items_.push_back(false);
}

void JsonWriter::close(char bracket) {
    const bool had_items = has_items_.back();
    has_items_.pop_back();
    // A level without items closes on the same line, as {} or [].
    if (had_items) {
        out_ += '\n';
        // The level is already popped, so this is the outer depth and the bracket lines up with
        // the line that opened it.
        out_.append(2 * has_items_.size(), ' ');
    }
    out_ += bracket;
    if (has_items_.empty()) out_ += '\n';
}

JsonWriter& JsonWriter::begin_object() { open('{'); return *this; }
JsonWriter& JsonWriter::end_object() { close('}'); return *this; }
JsonWriter& JsonWriter::begin_array() { open('['); return *this; }
JsonWriter& JsonWriter::end_array() { close(']'); return *this; }

JsonWriter& JsonWriter::key(std::string_view name) {
    // Going through value gives the name its quotes, escapes and comma. The flag is set only
    // afterwards, since this call would otherwise use it up.
    value(name);
    out_ += ": ";
    after_key_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    before_value();
    out_ += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case '\n': out_ += "\\n"; break;
            case '\t': out_ += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                    out_ += escaped;
                } else {
                    out_ += c;
                }
        }
    }
    out_ += '"';
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    before_value();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    // Tested before before_value, because null() calls it too and a second call would add another
    // comma.
    if (!std::isfinite(number)) return null();
    before_value();
    // The longest such text has 24 characters, as in -2.2250738585072014e-308. to_chars writes no
    // NUL, so the append below goes by the end pointer.
    char digits[32];
    // The shortest text that reads back as the same double.
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out_.append(digits, end);
    return *this;
}

JsonWriter& JsonWriter::value(bool truth) {
    before_value();
    out_ += truth ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    before_value();
    out_ += "null";
    return *this;
}

}  // namespace panelhost
