// A string element's text buffer: room for its characters and the terminating NUL, between
// two guard regions that show a readout writing outside it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace panelhost {

class TextBuffer {
  public:
    explicit TextBuffer(std::size_t capacity_bytes);

    char* text() { return storage_.data() + guard_bytes; }
    std::size_t capacity_bytes() const { return capacity_bytes_; }
    // The text up to its NUL, or the whole buffer if a readout left none.
    std::string_view contents() const;
    // Both guard regions still hold their pattern.
    bool intact() const;

  private:
    static constexpr std::size_t guard_bytes = 16;
    static constexpr char guard_pattern = static_cast<char>(0xFD);
    std::size_t capacity_bytes_;
    std::vector<char> storage_;
};

}  // namespace panelhost
