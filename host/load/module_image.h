// A loaded module's image as the loader mapped it: which of its bytes the host may read, and
// which it may write. Every record the host takes from a module's pointers is checked here
// first, so that a pointer outside the module, or into a section mapped without access, is
// an error that names it and never a fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/loaded_modules.h"

namespace panelhost {

class ModuleImage {
  public:
    // The image whose headers the loader mapped at `base` (a module's handle).
    static ModuleImage of(const void* base);

    // `size_bytes` bytes at `at`, all inside one section the host may read (the headers
    // count as one); `writable` asks for one it may write too.
    bool holds(const void* at, std::size_t size_bytes, bool writable = false) const;
    // The record `at` points to, whole.
    template <class Record>
    bool holds_record(const Record* at, bool writable = false) const {
        return holds(at, sizeof(Record), writable);
    }
    // The whole image, headers to the last section; its executable sections.
    AddressRange extent() const { return extent_; }
    const std::vector<AddressRange>& code() const { return code_; }

    // A NUL-ended string starting at `at` whose NUL lies in the same readable section.
    bool holds_string(const char* at) const;
    // A list of `Entry` records from `at`, the last the first `is_end` holds for, all
    // readable: false for a list that leaves its section before it ends.
    template <class Entry, class IsEnd>
    bool holds_list(const Entry* at, IsEnd is_end, bool writable = false) const {
        for (;; ++at) {
            if (!holds_record(at, writable)) return false;
            if (is_end(*at)) return true;
        }
    }

  private:
    struct Range {
        std::uintptr_t begin;
        std::uintptr_t end;
        bool writable;
    };
    const Range* range_of(std::uintptr_t at) const;
    std::vector<Range> ranges_;
    AddressRange extent_;
    std::vector<AddressRange> code_;
};

}  // namespace panelhost
