// A Windows PE file read from its bytes: headers, sections, exports, imports and resources.
// The tests and gaugehost read a module's binary facts with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace panelhost {

struct Section {
    std::string name;
    std::uint32_t rva;
    std::uint32_t virtual_size;
    std::uint32_t file_offset;
    std::uint32_t file_size;
    std::uint32_t characteristics;

    bool contains(std::uint32_t at) const { return at >= rva && at - rva < virtual_size; }
    bool code() const;  // holds code or may be executed
    bool initialized_data() const;
    bool writable() const;
};

struct Export {
    std::string name;
    std::uint32_t rva;
};

// A resource by its numeric type, numeric name and language. Resources named by strings
// keep their names too.
struct Resource {
    std::uint32_t type;
    std::uint32_t id;
    std::uint16_t language;
    std::u16string type_name;  // set when the type is named by a string
    std::u16string name;       // set when the resource is named by a string
    std::vector<std::uint8_t> data;
};

// A library the file imports from, and what from it, in table order: functions by name, or
// "#<ordinal>" for those imported by ordinal.
struct ImportedLibrary {
    std::string name;
    std::vector<std::string> functions;
};

inline constexpr std::uint16_t machine_i386 = 0x14C;
inline constexpr std::uint32_t rt_bitmap = 2;
inline constexpr std::uint32_t rt_version = 16;

// DLL characteristics.
inline constexpr std::uint16_t dll_dynamic_base = 0x0040;  // ASLR: the loader may move the image
inline constexpr std::uint16_t dll_nx_compat = 0x0100;     // DEP: data pages are not executable
inline constexpr std::uint16_t dll_no_seh = 0x0400;        // the image has no SEH handlers

class PeFile {
  public:
    // Throws HostError for a file that cannot be read or is no PE32 file.
    static PeFile read(const std::filesystem::path& path);
    explicit PeFile(std::vector<std::uint8_t> bytes);

    std::uint16_t machine() const { return machine_; }
    bool is_dll() const;
    // The file header's flag that the base relocations were stripped (the image cannot move).
    bool relocations_stripped() const;
    // The optional header's DLL characteristics: ASLR, DEP and SEH flags among them.
    std::uint16_t dll_characteristics() const { return dll_characteristics_; }
    std::uint32_t entry_point_rva() const { return entry_point_rva_; }

    const std::vector<Section>& sections() const { return sections_; }
    // The section an RVA lies in, or null.
    const Section* section_at(std::uint32_t rva) const;
    // `size` bytes of the file at an RVA; throws HostError outside the sections.
    std::span<const std::uint8_t> bytes_at(std::uint32_t rva, std::uint32_t size) const;

    bool has_export_directory() const { return data_directory(export_directory).size != 0; }
    std::string export_directory_name() const;
    std::vector<Export> exports() const;
    bool has_import_directory() const { return data_directory(import_directory).size != 0; }
    std::vector<std::string> imported_libraries() const;
    std::vector<ImportedLibrary> imports() const;
    std::vector<Resource> resources() const;
    bool has_exception_directory() const { return data_directory(exception_directory).size != 0; }
    bool has_base_relocations() const { return data_directory(base_relocation_directory).size != 0; }
    // Throws HostError, saying what is wrong, for a base relocation table that is cut short:
    // one that ends past its section's data in the file, or a block whose size is below its
    // 8-byte header, odd, or runs past the table's end. The loader would move the image by
    // what is left of such a table.
    void check_base_relocations() const;
    bool has_tls_directory() const { return data_directory(tls_directory).size != 0; }
    // The load configuration holds, among others, the table of SEH handlers.
    bool has_load_config_directory() const { return data_directory(load_config_directory).size != 0; }

  private:
    struct Directory {
        std::uint32_t rva;
        std::uint32_t size;
    };
    static constexpr std::size_t export_directory = 0;
    static constexpr std::size_t import_directory = 1;
    static constexpr std::size_t resource_directory = 2;
    static constexpr std::size_t exception_directory = 3;
    static constexpr std::size_t base_relocation_directory = 5;
    static constexpr std::size_t tls_directory = 9;
    static constexpr std::size_t load_config_directory = 10;

    Directory data_directory(std::size_t index) const;
    std::string string_at(std::uint32_t rva) const;

    std::vector<std::uint8_t> bytes_;
    std::uint16_t machine_ = 0;
    std::uint16_t characteristics_ = 0;
    std::uint16_t dll_characteristics_ = 0;
    std::uint32_t entry_point_rva_ = 0;
    std::vector<Directory> directories_;
    std::vector<Section> sections_;
};

}  // namespace panelhost
