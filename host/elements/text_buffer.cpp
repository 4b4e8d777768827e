/*
 * Lays out one block as guard, text, guard, and tells from the guards whether a writer left its
 * bounds. A capacity of 9 takes 16 + 9 + 16 = 41 bytes.
 */
#include "elements/text_buffer.h"

#include <algorithm>

namespace panelhost {

TextBuffer::TextBuffer(std::size_t capacity_bytes)
    : capacity_bytes_(capacity_bytes), storage_(guard_bytes + capacity_bytes + guard_bytes, guard_pattern) {
    // The block starts out all guard pattern; zeroing just the middle makes the text empty and
    // leaves both guards standing.
    std::fill_n(text(), capacity_bytes_, '\0');
}

std::string_view TextBuffer::contents() const {
    std::string_view buffer(storage_.data() + guard_bytes, capacity_bytes_);
    // Without a NUL, find gives npos and substr cuts that down to the whole buffer.
    return buffer.substr(0, buffer.find('\0'));
}

bool TextBuffer::intact() const {
    auto is_guard = [](char c) { return c == guard_pattern; };
    return std::all_of(storage_.begin(), storage_.begin() + guard_bytes, is_guard) &&
           std::all_of(storage_.end() - guard_bytes, storage_.end(), is_guard);
}

}  // namespace panelhost
