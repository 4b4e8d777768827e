// PE files made here from a few fields, each faulty where a mutated module was: a section
// whose file offset and size sum past 32 bits, a file that ends inside its section table, a
// resource tree whose entries share one directory, and tables without their end. The
// reader throws its one error type for each, quickly, and reads nothing outside the file.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "base/error.h"
#include "pe/pe_file.h"

namespace {

// A PE32 DLL of headers and one section: the DOS header points at the PE signature at 0x40;
// the optional header (224 bytes) holds 16 directories; the section table follows.
class PeBytes {
  public:
    static constexpr std::uint32_t pe_at = 0x40;
    static constexpr std::uint32_t optional_at = pe_at + 4 + 20;
    static constexpr std::uint32_t table_at = optional_at + 224;
    static constexpr std::uint32_t section_data_at = 0x200;
    static constexpr std::uint32_t section_rva = 0x1000;

    explicit PeBytes(std::uint32_t section_size = 0x200) : bytes_(section_data_at + section_size) {
        put16(0, 0x5A4D);  // "MZ"
        put32(0x3C, pe_at);
        put32(pe_at, 0x00004550);  // "PE\0\0"
        put16(pe_at + 4, panelhost::machine_i386);
        put16(pe_at + 6, 1);       // one section
        put16(pe_at + 20, 224);    // the optional header's size
        put16(pe_at + 22, 0x2102); // executable, 32-bit, DLL
        put16(optional_at, 0x10B); // PE32
        put32(optional_at + 92, 16);
        std::memcpy(&bytes_[table_at], ".rsrc", 5);
        put32(table_at + 8, section_size);      // virtual size
        put32(table_at + 12, section_rva);      // RVA
        put32(table_at + 16, section_size);     // size in the file
        put32(table_at + 20, section_data_at);  // offset in the file
        put32(table_at + 36, 0x40000040);       // initialized, readable
    }

    void put16(std::size_t at, std::uint16_t value) { std::memcpy(&bytes_.at(at + 1) - 1, &value, 2); }
    void put32(std::size_t at, std::uint32_t value) { std::memcpy(&bytes_.at(at + 3) - 3, &value, 4); }
    // Directory `index` (2: resources, 1: imports, 0: exports) over the section's data.
    void set_directory(std::size_t index, std::uint32_t offset_in_section, std::uint32_t size) {
        put32(optional_at + 96 + 8 * index, section_rva + offset_in_section);
        put32(optional_at + 100 + 8 * index, size);
    }
    // A word of the section's data.
    void put_data32(std::uint32_t offset_in_section, std::uint32_t value) { put32(section_data_at + offset_in_section, value); }
    void put_data16(std::uint32_t offset_in_section, std::uint16_t value) { put16(section_data_at + offset_in_section, value); }
    void cut(std::size_t size) { bytes_.resize(size); }
    std::vector<std::uint8_t> bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

void expect_host_error(const std::function<void()>& read, const std::string& says) {
    try {
        read();
        ADD_FAILURE() << "read without an error";
    } catch (const panelhost::HostError& error) {
        EXPECT_NE(std::string(error.what()).find(says), std::string::npos) << error.what();
    }
}

TEST(PeReader, FaultyFilesGiveTheReadersErrorAndNothingElse) {
    const struct {
        const char* fault;
        std::function<void(PeBytes&)> make;
        std::function<void(const panelhost::PeFile&)> read;
        const char* says;
    } cases[] = {
        {"a section at file offset 0x80000000 whose offset and size wrap 32 bits",
         [](PeBytes& pe) {
             pe.put32(PeBytes::table_at + 20, 0x80000000);
             pe.put32(PeBytes::table_at + 16, 0x80000000);
             pe.put32(PeBytes::table_at + 8, 0x80000000);
         },
         [](const panelhost::PeFile& file) { file.bytes_at(PeBytes::section_rva, 16); }, "lies in no section's data"},
        {"a file that ends inside its section table", [](PeBytes& pe) { pe.cut(PeBytes::table_at + 36); },
         [](const panelhost::PeFile&) {}, "PE data ends before offset"},
        {"a section table past 32 bits of file offset", [](PeBytes& pe) { pe.put32(0x3C, 0xFFFFFFF0); },
         [](const panelhost::PeFile&) {}, "PE data ends before offset"},
        {"a resource tree whose entries all name one directory",
         [](PeBytes& pe) {
             // Three directories of 16 entries each: every type names the second directory,
             // every name the third, every language one data entry; read as a tree, 16 x 16
             // x 16 resources.
             constexpr std::uint32_t entries = 16, directory_bytes = 16 + 8 * entries;
             constexpr std::uint32_t data_entry = 3 * directory_bytes;
             pe.set_directory(2, 0, 0x200);
             for (std::uint32_t level = 0; level < 3; ++level) {
                 const std::uint32_t directory = level * directory_bytes;
                 pe.put_data16(directory + 14, entries);
                 const std::uint32_t names = level < 2 ? 0x80000000 | (directory + directory_bytes) : data_entry;
                 for (std::uint32_t i = 0; i < entries; ++i) {
                     pe.put_data32(directory + 16 + 8 * i, i + 1);
                     pe.put_data32(directory + 20 + 8 * i, names);
                 }
             }
             pe.put_data32(data_entry, PeBytes::section_rva);
             pe.put_data32(data_entry + 4, 0x100);
         },
         [](const panelhost::PeFile& file) { file.resources(); }, "reached twice"},
        {"an import directory that runs on to the end of its section",
         [](PeBytes& pe) {
             pe.set_directory(1, 0, 20);
             for (std::uint32_t at = 0; at + 20 <= 0x200; at += 20) pe.put_data32(at + 12, PeBytes::section_rva + 0x1F0);
         },
         [](const panelhost::PeFile& file) { file.imported_libraries(); }, "lies in no section's data"},
        {"an export table of four billion names",
         [](PeBytes& pe) {
             pe.set_directory(0, 0, 40);
             pe.put_data32(24, 0xFFFFFFFF);
         },
         [](const panelhost::PeFile& file) { file.exports(); }, "names 4294967295 exports"},
        {"a string that never ends",
         [](PeBytes& pe) {
             pe.set_directory(0, 0, 40);
             pe.put_data32(12, PeBytes::section_rva + 0x40);
             for (std::uint32_t at = 0x40; at < 0x200; at += 4) pe.put_data32(at, 0x41414141);
         },
         [](const panelhost::PeFile& file) { file.export_directory_name(); }, "lies in no section's data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        PeBytes pe;
        c.make(pe);
        expect_host_error([&] { c.read(panelhost::PeFile(pe.bytes())); }, c.says);
    }
}

}  // namespace
