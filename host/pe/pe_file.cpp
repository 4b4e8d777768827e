/*
 * Parses a 32-bit PE image held whole in memory and answers questions about it by RVA.
 * PeFile::read loads the bytes, and the constructor takes the headers, the data directories and
 * the section table from them once; the const methods then work from those. A table's RVA goes
 * through bytes_at, which turns it into a view of the file's bytes, and value_at takes the fields
 * out of that view. Both throw HostError when a range runs out, so a malformed table ends in an
 * exception rather than a read past the data.
 */
#include "pe/pe_file.h"
#include "base/utf8_path.h"

#include <cstring>
#include <fstream>
#include <set>

#include "base/error.h"

namespace panelhost {

namespace {

constexpr std::uint32_t scn_code = 0x00000020;
constexpr std::uint32_t scn_initialized_data = 0x00000040;
constexpr std::uint32_t scn_execute = 0x20000000;
constexpr std::uint32_t scn_write = 0x80000000;
constexpr std::uint16_t file_dll = 0x2000;
constexpr std::uint16_t file_relocs_stripped = 0x0001;
constexpr std::uint16_t pe32_magic = 0x10B;
// In the resource tree the high bit is a flag in both words of an entry: in the offset it marks a
// subdirectory, in the name word a string. The other 31 bits are then an offset from the tree's
// start.
constexpr std::uint32_t resource_subdirectory = 0x80000000;
constexpr std::uint32_t resource_named = 0x80000000;

// Offsets are worked in 64 bits: a file's 32-bit fields summed cannot wrap there, and the
// host's own size_t is 32 bits wide.
template <class Value>
Value value_at(std::span<const std::uint8_t> bytes, std::uint64_t offset) {
    // The subtraction is reached once offset is known to lie within the span, so it cannot wrap.
    // In 10 bytes, a 4-byte value at 6 passes (10 - 6 = 4) and one at 7 throws (3 < 4).
    if (offset > bytes.size() || bytes.size() - offset < sizeof(Value)) {
        throw HostError("PE data ends before offset " + std::to_string(offset + sizeof(Value)));
    }
    Value value;
    // Copied because a field may lie at an address not aligned for Value. The bytes keep their
    // order, so the host must be little-endian as PE files are.
    std::memcpy(&value, bytes.data() + static_cast<std::size_t>(offset), sizeof value);
    return value;
}

// The RVA of entry `index` of a table at `table` with entries of `stride` bytes; an RVA
// past 32 bits lies in no section.
std::uint32_t entry_rva(std::uint32_t table, std::uint64_t index, std::uint32_t stride) {
    // The 64-bit index widens the sum: entry 4 of 4 bytes in a table at 0xFFFFFFF0 gives
    // 0x100000000 and throws, where 32 bits would wrap to RVA 0.
    const std::uint64_t rva = table + index * stride;
    if (rva > UINT32_MAX) throw HostError("table entry at RVA " + std::to_string(rva) + " lies past 32 bits");
    return static_cast<std::uint32_t>(rva);
}

// Far more than any module holds: a table or tree beyond these is a fault, not a module.
constexpr std::uint32_t most_table_entries = 65536;
constexpr std::size_t most_string_bytes = 4096;
constexpr std::size_t most_resources = 4096;
// A limit on the sizes of one module's resources added together, not on a single resource: 64 MiB.
constexpr std::uint64_t most_resource_bytes = 64u << 20;

}  // namespace

// Either flag is enough, so a section marked executable but not as code counts as code too.
bool Section::code() const { return characteristics & (scn_code | scn_execute); }
bool Section::initialized_data() const { return characteristics & scn_initialized_data; }
bool Section::writable() const { return characteristics & scn_write; }

PeFile PeFile::read(const std::filesystem::path& path) {
    // Opened at its end so that tellg gives the size; the read below must first seek back to 0.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) throw HostError(panelhost::utf8_text(path) + ": cannot open");
    // One read of the whole file: the host reads each module it loads, again and again.
    const std::streamoff size = file.tellg();
    if (size < 0) throw HostError(panelhost::utf8_text(path) + ": cannot read");
    // Keeps the size within what size_t holds, so the cast below cannot cut it short on a 32-bit
    // host.
    if (static_cast<std::uint64_t>(size) > PTRDIFF_MAX) throw HostError(panelhost::utf8_text(path) + ": too large to read");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A read that gets fewer bytes than the size taken above fails the stream, so a file cut short
    // meanwhile throws. An empty file gets through here and is refused by the constructor's first
    // value_at.
    if (!file.seekg(0) || !file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        throw HostError(panelhost::utf8_text(path) + ": cannot read");
    }
    return PeFile(std::move(bytes));
}

// Each header's place follows from the one before. With 0x80 stored at 0x3C, the 4-byte signature
// is at 0x80, the 20-byte COFF header at 0x84 and the optional header at 0x98.
PeFile::PeFile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
    const std::span<const std::uint8_t> file(bytes_);
    if (value_at<std::uint16_t>(file, 0) != 0x5A4D) throw HostError("no MZ header");
    const auto pe = value_at<std::uint32_t>(file, 0x3C);
    if (value_at<std::uint32_t>(file, pe) != 0x00004550) throw HostError("no PE signature");
    const std::uint64_t coff = std::uint64_t{pe} + 4;
    machine_ = value_at<std::uint16_t>(file, coff);
    const auto section_count = value_at<std::uint16_t>(file, coff + 2);
    const auto optional_size = value_at<std::uint16_t>(file, coff + 16);
    characteristics_ = value_at<std::uint16_t>(file, coff + 18);
    const std::uint64_t optional = coff + 20;
    if (value_at<std::uint16_t>(file, optional) != pe32_magic) throw HostError("not a PE32 file");
    entry_point_rva_ = value_at<std::uint32_t>(file, optional + 16);
    dll_characteristics_ = value_at<std::uint16_t>(file, optional + 70);
    const auto directory_count = value_at<std::uint32_t>(file, optional + 92);
    // The count comes from the file and may be smaller or larger than 16; a directory not stored
    // here is answered by data_directory as {0, 0}.
    for (std::uint32_t i = 0; i < directory_count && i < 16; ++i) {
        directories_.push_back({value_at<std::uint32_t>(file, optional + 96 + 8 * i),
                                value_at<std::uint32_t>(file, optional + 100 + 8 * i)});
    }
    // The section table starts where the optional header's stated size ends, whatever number of
    // directories was read: from 0x98 with size 0xE0, at 0x178.
    const std::uint64_t table = optional + optional_size;
    for (std::uint16_t i = 0; i < section_count; ++i) {
        const std::uint64_t at = table + 40 * std::uint64_t{i};
        value_at<std::uint8_t>(file, at + 39);  // the whole 40-byte entry lies in the file
        // A name of a full 8 bytes has no terminator in the file; the ninth byte here stays zero
        // and ends it.
        char name[9] = {};
        std::memcpy(name, file.data() + static_cast<std::size_t>(at), 8);
        sections_.push_back({
            .name = name,
            .rva = value_at<std::uint32_t>(file, at + 12),
            .virtual_size = value_at<std::uint32_t>(file, at + 8),
            .file_offset = value_at<std::uint32_t>(file, at + 20),
            .file_size = value_at<std::uint32_t>(file, at + 16),
            .characteristics = value_at<std::uint32_t>(file, at + 36),
        });
    }
}

bool PeFile::is_dll() const { return characteristics_ & file_dll; }
bool PeFile::relocations_stripped() const { return characteristics_ & file_relocs_stripped; }

// Where sections overlap, the first in the table's order is given. The pointer is into sections_
// and must not outlive this PeFile.
const Section* PeFile::section_at(std::uint32_t rva) const {
    for (const Section& section : sections_) {
        if (section.contains(rva)) return &section;
    }
    return nullptr;
}

// Turns an RVA range into a view of bytes_, which lasts no longer than this PeFile's bytes. For a
// section at RVA 0x1000 with 0x200 bytes at file offset 0x400, RVA 0x1010 and size 0x10 give file
// bytes 0x410 to 0x41F. The range must lie in one section's file data: memory the section has
// beyond file_size has no bytes here and throws.
std::span<const std::uint8_t> PeFile::bytes_at(std::uint32_t rva, std::uint32_t size) const {
    const Section* section = section_at(rva);
    const std::uint32_t into = section ? rva - section->rva : 0;
    // The order matters: into is compared with file_size before being subtracted from it, so RVA
    // 0x11F8 with size 0x10 in that section leaves 8 bytes and throws instead of wrapping.
    if (!section || into > section->file_size || section->file_size - into < size ||
        std::uint64_t{section->file_offset} + section->file_size > bytes_.size()) {
        throw HostError("RVA " + std::to_string(rva) + " + " + std::to_string(size) + " lies in no section's data");
    }
    return std::span<const std::uint8_t>(bytes_).subspan(section->file_offset + into, size);
}

PeFile::Directory PeFile::data_directory(std::size_t index) const {
    return index < directories_.size() ? directories_[index] : Directory{0, 0};
}

std::string PeFile::string_at(std::uint32_t rva) const {
    std::string text;
    // Read a byte at a time, since the length is unknown and a string may end just before its
    // section's data does. The limit includes the terminator: 4095 characters and a zero still
    // pass.
    for (std::uint64_t i = 0; i < most_string_bytes; ++i) {
        const char c = static_cast<char>(bytes_at(entry_rva(rva, i, 1), 1)[0]);
        if (c == '\0') return text;
        text += c;
    }
    throw HostError("string at RVA " + std::to_string(rva) + " longer than " + std::to_string(most_string_bytes) + " bytes");
}

// Empty where there is no export directory; otherwise the name stored in the directory itself,
// which need not be the file's name.
std::string PeFile::export_directory_name() const {
    if (!has_export_directory()) return {};
    const auto directory = bytes_at(data_directory(export_directory).rva, 40);
    return string_at(value_at<std::uint32_t>(directory, 12));
}

// Lists the exports that have names, in the name table's order; one exported by ordinal alone does
// not appear.
std::vector<Export> PeFile::exports() const {
    std::vector<Export> exports;
    if (!has_export_directory()) return exports;
    const auto directory = bytes_at(data_directory(export_directory).rva, 40);
    const auto name_count = value_at<std::uint32_t>(directory, 24);
    const auto functions = value_at<std::uint32_t>(directory, 28);
    const auto names = value_at<std::uint32_t>(directory, 32);
    const auto ordinals = value_at<std::uint32_t>(directory, 36);
    if (name_count > most_table_entries) throw HostError("export directory names " + std::to_string(name_count) + " exports");
    for (std::uint32_t i = 0; i < name_count; ++i) {
        const auto name_rva = value_at<std::uint32_t>(bytes_at(entry_rva(names, i, 4), 4), 0);
        // Names and ordinals run in parallel, and the ordinal is an index into the function table
        // with no ordinal base added. If name 3 has ordinal 7, its function's RVA is read at
        // functions + 28.
        const auto ordinal = value_at<std::uint16_t>(bytes_at(entry_rva(ordinals, i, 2), 2), 0);
        exports.push_back({string_at(name_rva), value_at<std::uint32_t>(bytes_at(entry_rva(functions, ordinal, 4), 4), 0)});
    }
    return exports;
}

std::vector<std::string> PeFile::imported_libraries() const {
    std::vector<std::string> libraries;
    if (!has_import_directory()) return libraries;
    // Descriptors of 20 bytes, ended by one of zeros; the library's name RVA at 12.
    for (std::uint32_t i = 0; i < most_table_entries; ++i) {
        const auto descriptor = bytes_at(entry_rva(data_directory(import_directory).rva, i, 20), 20);
        const auto name_rva = value_at<std::uint32_t>(descriptor, 12);
        // A zero name RVA alone ends the list; the descriptor's other fields are not looked at.
        if (name_rva == 0) return libraries;
        libraries.push_back(string_at(name_rva));
    }
    throw HostError("import directory without its end within " + std::to_string(most_table_entries) + " libraries");
}

std::vector<ImportedLibrary> PeFile::imports() const {
    std::vector<ImportedLibrary> libraries;
    // One library per descriptor, in order and with duplicates kept, so that index i below finds
    // the same library's descriptor again. Without an import directory the list is empty and the
    // loop does not run.
    for (std::string& name : imported_libraries()) libraries.push_back({std::move(name), {}});
    // Each descriptor's lookup table (RVA at 0, or the address table's at 16 where that is
    // zero): 32-bit entries ended by zero, an ordinal where the high bit is set, else the RVA
    // of a 16-bit hint followed by the name.
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        const auto descriptor = bytes_at(entry_rva(data_directory(import_directory).rva, i, 20), 20);
        std::uint32_t lookup = value_at<std::uint32_t>(descriptor, 0);
        if (lookup == 0) lookup = value_at<std::uint32_t>(descriptor, 16);
        for (std::uint32_t n = 0;; ++n) {
            if (n == most_table_entries) throw HostError(libraries[i].name + ": lookup table without its end");
            const auto entry = value_at<std::uint32_t>(bytes_at(entry_rva(lookup, n, 4), 4), 0);
            if (entry == 0) break;
            if (entry & 0x80000000u) {
                // An import by ordinal becomes text: entry 0x80000011 gives "#17".
                libraries[i].functions.push_back(std::to_string(entry & 0xFFFF));
                libraries[i].functions.back().insert(0, 1, '#');
            } else {
                // Steps over the 2-byte hint: an entry of 0x2050 has its name at 0x2052.
                libraries[i].functions.push_back(string_at(entry_rva(entry, 2, 1)));
            }
        }
    }
    return libraries;
}

// Checks that the blocks fill the table exactly, one after another; the entries inside them are
// not examined. A table of size 0 passes. Returns quietly or throws HostError.
void PeFile::check_base_relocations() const {
    const Directory table = data_directory(base_relocation_directory);
    if (table.size == 0) return;
    std::span<const std::uint8_t> blocks;
    try {
        blocks = bytes_at(table.rva, table.size);
    } catch (const HostError&) {
        throw HostError("its " + std::to_string(table.size) + " bytes at RVA " + std::to_string(table.rva) +
                        " end past its section's data in the file");
    }
    // Blocks of an 8-byte header (the page's RVA, then the block's size) and 2-byte entries.
    for (std::uint64_t at = 0; at < blocks.size();) {
        if (blocks.size() - at < 8) throw HostError("a block's header at offset " + std::to_string(at) + " is cut short");
        const auto size = value_at<std::uint32_t>(blocks, at + 4);
        // The minimum of 8 also keeps the loop moving, as a size of 0 would leave it at the same
        // offset forever. In a 20-byte table, a block of 12 (header and two entries) and one of 8
        // end exactly at 20.
        if (size < 8 || size % 2 != 0 || size > blocks.size() - at) {
            throw HostError("the block at offset " + std::to_string(at) + " has size " + std::to_string(size) +
                            (size < 8 || size % 2 != 0 ? ", not 8 or more and even"
                                                       : ", past the table's end at " + std::to_string(blocks.size())));
        }
        at += size;
    }
}

// Walks the tree's three levels, type, name and language, and returns each resource with its own
// copy of the data, so the result does not depend on this PeFile's lifetime.
std::vector<Resource> PeFile::resources() const {
    std::vector<Resource> resources;
    const Directory root = data_directory(resource_directory);
    if (root.size == 0) return resources;
    const auto tree = bytes_at(root.rva, root.size);

    // A directory: 16 bytes, then named and numbered entries of 8 bytes: name or id, then
    // the offset of a subdirectory (high bit set) or of a data entry.
    struct Entry {
        std::uint32_t id;
        std::u16string name;
        std::uint32_t offset;
    };
    // Each directory is read once: a tree whose entries share a directory would multiply
    // its resources.
    std::set<std::uint32_t> visited;
    auto entries = [&](std::uint32_t directory) {
        if (!visited.insert(directory).second) {
            throw HostError("resource directory at offset " + std::to_string(directory) + " reached twice");
        }
        std::vector<Entry> list;
        // The count can reach 131070, but a directory that claims more entries than the tree has
        // room for throws in value_at.
        const std::uint32_t count = value_at<std::uint16_t>(tree, directory + 12) + value_at<std::uint16_t>(tree, directory + 14);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint64_t at = std::uint64_t{directory} + 16 + 8 * i;
            const auto key = value_at<std::uint32_t>(tree, at);
            Entry entry{.id = key, .offset = value_at<std::uint32_t>(tree, at + 4)};
            if (key & resource_named) {
                // The string is a 16-bit length in UTF-16 units followed by the units, with no
                // terminator. The id is set to 0 because the key held an offset, not a number.
                const std::uint64_t name_at = key & ~resource_named;
                const auto length = value_at<std::uint16_t>(tree, name_at);
                entry.id = 0;
                for (std::uint16_t c = 0; c < length; ++c) entry.name += value_at<char16_t>(tree, name_at + 2 + 2 * c);
            }
            list.push_back(std::move(entry));
        }
        return list;
    };
    auto subdirectory = [](const Entry& entry) {
        if (!(entry.offset & resource_subdirectory)) throw HostError("resource tree shallower than 3 levels");
        return entry.offset & ~resource_subdirectory;
    };

    std::uint64_t resource_bytes = 0;
    for (const Entry& type : entries(0)) {
        for (const Entry& name : entries(subdirectory(type))) {
            for (const Entry& language : entries(subdirectory(name))) {
                if (language.offset & resource_subdirectory) throw HostError("resource tree deeper than 3 levels");
                // Offsets so far counted from the tree's start, but a data entry holds an RVA, so
                // the data is fetched through bytes_at and may lie outside the tree.
                const auto data_rva = value_at<std::uint32_t>(tree, language.offset);
                const auto size = value_at<std::uint32_t>(tree, language.offset + 4);
                const auto data = bytes_at(data_rva, size);
                // Entries that point at the same data are counted each time, since each gets its
                // own copy. The limits are tested before that copy is made.
                resource_bytes += size;
                if (resources.size() == most_resources || resource_bytes > most_resource_bytes) {
                    throw HostError("resource tree holds more than " + std::to_string(most_resources) +
                                    " resources or " + std::to_string(most_resource_bytes) + " bytes");
                }
                resources.push_back({
                    .type = type.id,
                    .id = name.id,
                    .language = static_cast<std::uint16_t>(language.id),
                    .type_name = type.name,
                    .name = name.name,
                    .data = {data.begin(), data.end()},
                });
            }
        }
    }
    return resources;
}

}  // namespace panelhost
