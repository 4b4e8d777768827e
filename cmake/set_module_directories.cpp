// set_module_directories MODULE
//
// Finishes a linked gauge module in place. The linker records the export, resource and
// base-relocation directories in the image's header only when each has a section of its
// own name; the module keeps them inside its three sections instead, marked by symbols of
// its linker script. This writes each directory's place and size from those symbols, marks
// the resource section read-only (the resource compiler marks it writable, though nothing
// writes it), then drops the symbol table, sets the stripped flags and the checksum.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t relocations_stripped = 0x0001;
constexpr std::uint16_t local_symbols_stripped = 0x0008;
constexpr std::uint32_t section_writable = 0x80000000;
constexpr std::size_t symbol_size = 18;
constexpr std::size_t section_header_size = 40;

std::uint32_t read32(const Bytes& b, std::size_t at) {
    if (at + 4 > b.size()) throw std::runtime_error("the file ends inside its headers");
    std::uint32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
}
std::uint16_t read16(const Bytes& b, std::size_t at) {
    if (at + 2 > b.size()) throw std::runtime_error("the file ends inside its headers");
    std::uint16_t v;
    std::memcpy(&v, &b[at], 2);
    return v;
}
void write32(Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); }
void write16(Bytes& b, std::size_t at, std::uint16_t v) { std::memcpy(&b[at], &v, 2); }

// Where the headers' fields lie in this file.
struct Layout {
    std::size_t file_header;      // COFF file header, after the "PE\0\0" signature
    std::size_t optional_header;  // PE32
    std::size_t sections;         // section table
    std::uint16_t section_count;
    std::size_t directory(std::size_t index) const { return optional_header + 96 + 8 * index; }
    std::size_t section(std::size_t index) const { return sections + section_header_size * index; }
};

Layout read_layout(const Bytes& b) {
    if (read16(b, 0) != 0x5a4d) throw std::runtime_error("no DOS header");
    const std::size_t pe = read32(b, 0x3c);
    if (read32(b, pe) != 0x00004550) throw std::runtime_error("no PE signature");
    Layout l{};
    l.file_header = pe + 4;
    l.optional_header = l.file_header + 20;
    if (read16(b, l.optional_header) != 0x10b) throw std::runtime_error("not a PE32 image");
    l.section_count = read16(b, l.file_header + 2);
    l.sections = l.optional_header + read16(b, l.file_header + 16);
    return l;
}

// The symbol's address relative to the image, from the symbol table the linker wrote.
std::uint32_t symbol_rva(const Bytes& b, const Layout& l, const std::string& name) {
    const std::size_t table = read32(b, l.file_header + 8);
    const std::size_t count = read32(b, l.file_header + 12);
    const std::size_t strings = table + count * symbol_size;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = table + i * symbol_size;
        std::string found;
        if (read32(b, at) == 0) {
            for (std::size_t c = strings + read32(b, at + 4); c < b.size() && b[c] != 0; ++c) found += static_cast<char>(b[c]);
        } else {
            found.assign(reinterpret_cast<const char*>(&b[at]), strnlen(reinterpret_cast<const char*>(&b[at]), 8));
        }
        const std::uint16_t section = read16(b, at + 12);
        if (found != name || section == 0 || section > l.section_count) continue;
        return read32(b, l.section(section - 1) + 12) + read32(b, at + 8);
    }
    throw std::runtime_error("no symbol " + name + ": link without -s, with the gauge module linker script");
}

// Points data directory `index` at the range between the symbols `<name>_start` and `<name>_end`.
std::uint32_t set_directory(Bytes& b, const Layout& l, std::size_t index, const std::string& name) {
    const std::uint32_t start = symbol_rva(b, l, name + "_start");
    const std::uint32_t size = symbol_rva(b, l, name + "_end") - start;
    write32(b, l.directory(index), size ? start : 0);
    write32(b, l.directory(index) + 4, size);
    return start;
}

void make_section_read_only(Bytes& b, const Layout& l, std::uint32_t rva) {
    for (std::size_t i = 0; i < l.section_count; ++i) {
        const std::uint32_t start = read32(b, l.section(i) + 12);
        if (rva < start || rva - start >= read32(b, l.section(i) + 8)) continue;
        write32(b, l.section(i) + 36, read32(b, l.section(i) + 36) & ~section_writable);
        return;
    }
    throw std::runtime_error("the resources lie in no section");
}

// Cuts off the symbol table and its strings, which follow every section's data.
void drop_symbol_table(Bytes& b, const Layout& l) {
    const std::size_t table = read32(b, l.file_header + 8);
    for (std::size_t i = 0; i < l.section_count; ++i) {
        if (read32(b, l.section(i) + 20) + read32(b, l.section(i) + 16) > table)
            throw std::runtime_error("section data after the symbol table");
    }
    b.resize(table);
    write32(b, l.file_header + 8, 0);
    write32(b, l.file_header + 12, 0);
    write16(b, l.file_header + 18, read16(b, l.file_header + 18) | local_symbols_stripped);
}

// The image checksum: the file's 16-bit words summed with the carries folded back, the
// checksum field itself counted as zero, plus the file's length.
void set_checksum(Bytes& b, const Layout& l) {
    const std::size_t field = l.optional_header + 64;
    write32(b, field, 0);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < b.size(); i += 2) {
        sum += b[i] | (i + 1 < b.size() ? b[i + 1] << 8 : 0);
        sum = (sum & 0xffff) + (sum >> 16);
    }
    write32(b, field, sum + static_cast<std::uint32_t>(b.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: set_module_directories MODULE\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) throw std::runtime_error("cannot be read");
        Bytes b{std::istreambuf_iterator<char>(in), {}};
        in.close();
        const Layout l = read_layout(b);
        set_directory(b, l, 0, "__export_directory");
        make_section_read_only(b, l, set_directory(b, l, 2, "__resource_directory"));
        set_directory(b, l, 5, "__base_relocations");
        if (read32(b, l.directory(5) + 4) != 0)
            write16(b, l.file_header + 18, read16(b, l.file_header + 18) & ~relocations_stripped);
        drop_symbol_table(b, l);
        set_checksum(b, l);
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        if (!out) throw std::runtime_error("cannot be written");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "set_module_directories: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
