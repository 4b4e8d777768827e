// A built module with a few of its bytes changed, written to a scratch folder under the
// module's own name: the records a module's pointers name, reached through the file as the
// loader will map it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "pe/pe_file.h"
#include "pe_header.h"
#include "scratch_folder.h"

namespace bad_input {

class PatchedModule {
  public:
    explicit PatchedModule(const std::filesystem::path& built);

    // Where the module is linked to lie, and just past its last byte there.
    std::uint32_t image_base() const { return header_.image_base; }
    std::uint32_t past_the_image() const { return header_.image_base + header_.image_size + 0x1000; }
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

    // Writes the patched file into the folder, and returns its path.
    std::filesystem::path write(const gaugetest::ScratchFolder& folder) const;

  private:
    std::size_t file_offset(std::uint32_t address) const;
    std::size_t section_header_offset(std::uint32_t address) const;
    // The file offset of the base relocation table's data directory entry.
    std::size_t relocation_directory() const;
    // The file's 32-bit word at `offset`; throws past its end.
    std::uint32_t read32(std::size_t offset) const;
    void write32(std::size_t offset, std::uint32_t word);

    std::filesystem::path built_;
    std::vector<std::uint8_t> bytes_;
    panelhost::PeFile file_;
    gaugetest::PeHeader header_;
};

}  // namespace bad_input
