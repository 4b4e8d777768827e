/*
 * Keeps a module's whole file in memory, lets callers change words, section flags or byte runs in
 * it, and writes the result out. Callers give addresses as linked; these become file offsets
 * through the section table, and reads and writes of words then pass one bounds check. Patches go
 * to the byte buffer alone, so the file the module was built as stays as it was. Lookups that find
 * nothing throw.
 */
#include "patched_module.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "file_contents.h"

namespace bad_input {

PatchedModule::PatchedModule(const std::filesystem::path& built)
    : built_(built), bytes_(gaugetest::file_bytes(built)), file_(bytes_), header_(gaugetest::read_pe_header(built)) {}

// The image base is added here because word_at and set_word take linked addresses and subtract it
// again.
std::uint32_t PatchedModule::export_address(const char* name) const {
    for (const panelhost::Export& exported : file_.exports()) {
        if (exported.name == name) return header_.image_base + exported.rva;
    }
    throw std::runtime_error(built_.string() + ": exports no " + name);
}

// With an image base of 0x10000000 and a section at RVA 0x1000 stored at 0x400, address 0x10001010
// gives 0x410.
std::size_t PatchedModule::file_offset(std::uint32_t address) const {
    const panelhost::Section* section = file_.section_at(address - header_.image_base);
    if (!section) throw std::runtime_error("no section holds the address");
    return section->file_offset + (address - header_.image_base - section->rva);
}

std::uint32_t PatchedModule::read32(std::size_t offset) const {
    // Testing the offset first keeps the unsigned subtraction from wrapping; in a 100-byte file,
    // 96 passes and 97 throws.
    if (offset > bytes_.size() || bytes_.size() - offset < 4) throw std::runtime_error("past the file's end");
    std::uint32_t word;
    std::memcpy(&word, bytes_.data() + offset, sizeof word);
    return word;
}

void PatchedModule::write32(std::size_t offset, std::uint32_t word) {
    // Called for its throw alone; the word read is dropped.
    read32(offset);  // inside the file
    std::memcpy(bytes_.data() + offset, &word, sizeof word);
}

std::uint32_t PatchedModule::word_at(std::uint32_t address) const { return read32(file_offset(address)); }
void PatchedModule::set_word(std::uint32_t address, std::uint32_t value) { write32(file_offset(address), value); }

// The index comes from pointer subtraction, so section_at must point into the array that
// sections() returns.
std::size_t PatchedModule::section_header_offset(std::uint32_t address) const {
    const panelhost::Section* section = file_.section_at(address - header_.image_base);
    if (!section) throw std::runtime_error("no section holds the address");
    // Each entry of the section table is 40 bytes, its characteristics the last four.
    return header_.section_table + 40 * static_cast<std::size_t>(section - file_.sections().data()) + 36;
}

std::uint32_t PatchedModule::section_flags(std::uint32_t address) const { return read32(section_header_offset(address)); }
void PatchedModule::set_section_flags(std::uint32_t address, std::uint32_t characteristics) {
    write32(section_header_offset(address), characteristics);
}

// The file keeps its length: a shorter `with` leaves the tail of `was`, a longer one overwrites
// what follows it.
void PatchedModule::replace(std::span<const std::uint8_t> was, std::span<const std::uint8_t> with) {
    const auto found = std::search(bytes_.begin(), bytes_.end(), was.begin(), was.end());
    if (found == bytes_.end() || with.size() > static_cast<std::size_t>(bytes_.end() - found)) {
        throw std::runtime_error("the bytes to replace are not in the file");
    }
    std::copy(with.begin(), with.end(), found);
}

std::size_t PatchedModule::relocation_directory() const {
    return header_.optional_header + gaugetest::data_directory(gaugetest::base_relocation_directory);
}

std::uint32_t PatchedModule::relocations_address() const { return header_.image_base + read32(relocation_directory()); }
// The directory entry holds the RVA first and the size four bytes on.
std::uint32_t PatchedModule::relocations_size() const { return read32(relocation_directory() + 4); }
void PatchedModule::set_relocations_size(std::uint32_t size) { write32(relocation_directory() + 4, size); }

std::filesystem::path PatchedModule::write(const gaugetest::ScratchFolder& folder) const {
    const std::filesystem::path path = folder.path() / built_.filename();
    gaugetest::write_file(path, bytes_);
    return path;
}

}  // namespace bad_input
