// A built module with a few of its bytes changed, written to a folder of its own under the
// module's own name: the records a module's pointers name, reached through the file as the
// loader will map it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "pe/pe_file.h"

namespace bad_input {

// A folder of the test's own beside the temporary files, made empty.
std::filesystem::path fresh_folder(const std::string& name);

class PatchedModule {
  public:
    explicit PatchedModule(const std::filesystem::path& built);

    // Where the module is linked to lie, and just past its last byte there.
    std::uint32_t image_base() const { return image_base_; }
    std::uint32_t past_the_image() const { return image_base_ + image_size_ + 0x1000; }
    // The exported record's address as linked.
    std::uint32_t export_address(const char* name) const;
    std::uint32_t word_at(std::uint32_t address) const;
    void set_word(std::uint32_t address, std::uint32_t value);
    // Replaces the first run of the file's bytes equal to `was` (a resource's data, say).
    void replace(std::span<const std::uint8_t> was, std::span<const std::uint8_t> with);
    const panelhost::PeFile& file() const { return file_; }
    // The section header's characteristics of the section holding `address`.
    void set_section_flags(std::uint32_t address, std::uint32_t characteristics);
    std::uint32_t section_flags(std::uint32_t address) const;

    // The base relocation table, data directory 5: its address as linked and its size.
    std::uint32_t relocations_address() const;
    std::uint32_t relocations_size() const;
    void set_relocations_size(std::uint32_t size);

    // Writes the patched file into a fresh folder named for `case_name`, and returns its
    // path.
    std::filesystem::path write(const std::string& case_name) const;

  private:
    std::size_t file_offset(std::uint32_t address) const;
    std::size_t section_header_offset(std::uint32_t address) const;
    std::size_t optional_header_offset() const;
    // The file's 32-bit word at `offset`; throws past its end.
    std::uint32_t read32(std::size_t offset) const;
    void write32(std::size_t offset, std::uint32_t word);

    std::filesystem::path built_;
    std::vector<std::uint8_t> bytes_;
    panelhost::PeFile file_;
    std::uint32_t image_base_;
    std::uint32_t image_size_;
};

}  // namespace bad_input
