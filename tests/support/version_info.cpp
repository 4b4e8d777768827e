/*
 * Parses a version resource by recursion into a tree of Blocks, then picks the known parts out of
 * that tree. read_block takes one block and its children, using read for integers and text_at for
 * strings; parse_version_info interprets the root's fixed values, the string tables and the
 * translations. Offsets stay relative to the start of the resource at every depth, because
 * alignment is counted from there.
 */
#include "version_info.h"

#include <cstring>
#include <stdexcept>

namespace gaugetest {

namespace {

// Rounds up to a multiple of 4: 6 becomes 8, and 8 stays 8.
std::size_t aligned(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

template <class Value>
Value read(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // Comparing against the bytes that remain, once the offset is known to be within range, avoids
    // a sum that could wrap.
    if (offset > bytes.size() || bytes.size() - offset < sizeof(Value)) {
        throw std::runtime_error("version resource ends before offset " + std::to_string(offset + sizeof(Value)));
    }
    Value value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// A UTF-16 string up to its NUL or `end`, narrowed (the keys and values here are ASCII);
// `offset` moves past it.
std::string text_at(std::span<const std::uint8_t> bytes, std::size_t& offset, std::size_t end) {
    std::string text;
    for (; offset + 2 <= end; offset += 2) {
        const auto c = read<char16_t>(bytes, offset);
        if (c == u'\0') {
            offset += 2;
            return text;
        }
        text += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return text;
}

// One block: length, value length, type (1: text), key, then its value and its children,
// each aligned to 32 bits.
struct Block {
    std::string key;
    // A view into the resource, valid only as long as the caller's data.
    std::span<const std::uint8_t> value;
    bool text;
    std::vector<Block> children;
};

Block read_block(std::span<const std::uint8_t> bytes, std::size_t offset) {
    const auto length = read<std::uint16_t>(bytes, offset);
    const auto value_length = read<std::uint16_t>(bytes, offset + 2);
    const bool text = read<std::uint16_t>(bytes, offset + 4) == 1;
    const std::size_t end = offset + length;
    // Six bytes are the three header words. Refusing less also keeps the child loop moving, as a
    // zero length would bring it back to the same offset.
    if (length < 6 || end > bytes.size()) throw std::runtime_error("version block overruns the resource");
    std::size_t at = offset + 6;
    Block block{.key = text_at(bytes, at, end), .text = text};
    at = aligned(at);
    // A text value's length counts UTF-16 units and a binary one's counts bytes, so 5 stands for
    // 10 bytes or for 5.
    const std::size_t value_bytes = std::min<std::size_t>(text ? 2 * std::size_t{value_length} : value_length, end - at);
    block.value = bytes.subspan(at, value_bytes);
    for (at = aligned(at + value_bytes); at < end; ) {
        Block child = read_block(bytes, at);
        // Block does not keep its length, so it is read again to find the next sibling: a child at
        // 40 with length 30 ends at 70, and the next starts at 72.
        at = aligned(at + read<std::uint16_t>(bytes, at));
        block.children.push_back(std::move(child));
    }
    return block;
}

// Each 32-bit word holds two parts, high half first: 0x00010002 and 0x00030004 give {1, 2, 3, 4}.
std::array<std::uint16_t, 4> version(std::span<const std::uint8_t> fixed, std::size_t offset) {
    const auto high = read<std::uint32_t>(fixed, offset);
    const auto low = read<std::uint32_t>(fixed, offset + 4);
    return {static_cast<std::uint16_t>(high >> 16), static_cast<std::uint16_t>(high),
            static_cast<std::uint16_t>(low >> 16), static_cast<std::uint16_t>(low)};
}

}  // namespace

VersionInfo parse_version_info(std::span<const std::uint8_t> resource) {
    const Block root = read_block(resource, 0);
    if (root.key != "VS_VERSION_INFO") throw std::runtime_error("version resource keyed \"" + root.key + "\"");
    // 52 bytes is the size of VS_FIXEDFILEINFO; the reads below end at byte 24.
    if (root.value.size() < 52) throw std::runtime_error("version resource without its fixed file information");
    VersionInfo info{
        .signature = read<std::uint32_t>(root.value, 0),
        .file_version = version(root.value, 8),
        .product_version = version(root.value, 16),
    };
    for (const Block& child : root.children) {
        if (child.key == "StringFileInfo") {
            for (const Block& table : child.children) {
                VersionInfo::StringTable strings{.key = table.key};
                for (const Block& string : table.children) {
                    std::size_t at = 0;
                    std::string value = string.value.empty() ? std::string() : text_at(string.value, at, string.value.size());
                    strings.strings.emplace_back(string.key, std::move(value));
                }
                info.string_tables.push_back(std::move(strings));
            }
        } else if (child.key == "VarFileInfo") {
            for (const Block& var : child.children) {
                if (var.key != "Translation") continue;
                // Steps through an array of 32-bit values; an incomplete one at the end is
                // ignored.
                for (std::size_t at = 0; at + 4 <= var.value.size(); at += 4) {
                    info.translations.push_back(read<std::uint32_t>(var.value, at));
                }
            }
        }
    }
    return info;
}

}  // namespace gaugetest
