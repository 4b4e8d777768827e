// A built module loaded as the host loads it, read only as bytes: its exported records found
// by name, every field read at a byte offset from a record's start, and the element tree
// walked through the raw next lists. Nothing here knows the frame's declarations.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host_abi.h"
#include "pe/pe_file.h"

namespace layout {

// A record in the loaded module, read field by field as little-endian values.
class RawRecord {
  public:
    explicit RawRecord(std::uintptr_t address) : address_(address) {}

    std::uintptr_t address() const { return address_; }
    std::uint8_t u8(abi::Offset at) const { return read<std::uint8_t>(at); }
    std::uint16_t u16(abi::Offset at) const { return read<std::uint16_t>(at); }
    std::uint32_t u32(abi::Offset at) const { return read<std::uint32_t>(at); }
    std::int32_t i32(abi::Offset at) const { return read<std::int32_t>(at); }
    std::uint64_t u64(abi::Offset at) const { return read<std::uint64_t>(at); }
    double f64(abi::Offset at) const { return read<double>(at); }
    // A 32-bit pointer field.
    std::uintptr_t pointer(abi::Offset at) const { return u32(at); }
    // Fills a field of the host's, as the host does.
    void set_u32(abi::Offset at, std::uint32_t value) const {
        std::memcpy(reinterpret_cast<void*>(address_ + at), &value, sizeof value);
    }

  private:
    template <class Value>
    Value read(abi::Offset at) const {
        Value value;
        std::memcpy(&value, reinterpret_cast<const void*>(address_ + at), sizeof value);
        return value;
    }

    std::uintptr_t address_;
};

class RawModule {
  public:
    // Throws std::runtime_error when the file cannot be loaded or lacks the exports.
    explicit RawModule(const std::filesystem::path& path);
    ~RawModule();
    RawModule(const RawModule&) = delete;
    RawModule& operator=(const RawModule&) = delete;

    RawRecord linkage() const { return linkage_; }
    RawRecord import_table() const { return import_table_; }
    // The one gauge header that Linkage lists.
    RawRecord gauge_header() const { return RawRecord(linkage_.pointer(abi::linkage::gauge_list)); }

    // Whether `size` bytes at `address` lie inside one section of the loaded image: a
    // pointer found in a record is followed only then.
    bool holds(std::uintptr_t address, std::uint32_t size) const;
    // Whether `address` lies in a section of the image that holds code.
    bool holds_code(std::uintptr_t address) const;

  private:
    HMODULE handle_;
    panelhost::PeFile file_;
    RawRecord linkage_;
    RawRecord import_table_;
};

// An element of the tree and the index of its parent in the walk (-1 for the root).
struct WalkedElement {
    RawRecord record;
    int parent;
};

// The element tree from the gauge header's element list: root first, then depth first,
// children in next-list order. Throws std::runtime_error, naming what is wrong, for an
// element list that does not hold exactly one root, a next list that is empty, or a pointer
// that leads outside the module.
std::vector<WalkedElement> element_tree(const RawModule& module);

}  // namespace layout
