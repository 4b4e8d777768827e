// A module whose base relocation table is cut short: the table's size past its section's
// data, or a block's size below its header, odd, or past the table's end. The loader would
// move the image by what is left of the table; gaugehost refuses each with one line naming
// the module and its relocation table (exit 2) through --dump, a run and --list.
#include <gtest/gtest.h>

#include <functional>

#include "child_process.h"
#include "gaugehost_exit_codes.h"
#include "inputs.h"
#include "patched_module.h"

namespace {

using bad_input::gaugehost;
using bad_input::PatchedModule;
using gaugetest::exit_bad_module;
using gaugetest::exit_ok;

// A relocation block: the RVA of its page, then its size in bytes, header included.
constexpr std::uint32_t block_size_field = 4;

// The size of the table's last block: the blocks are walked from the first by their sizes.
std::uint32_t last_block(const PatchedModule& module) {
    std::uint32_t at = module.relocations_address();
    const std::uint32_t end = at + module.relocations_size();
    while (at + module.word_at(at + block_size_field) < end) at += module.word_at(at + block_size_field);
    return at;
}

TEST(Relocations, ATableCutShortIsRefusedBeforeLoading) {
    const struct {
        const char* name;
        std::function<void(PatchedModule&)> patch;
        const char* says;
    } cases[] = {
        {"table past its section", [](PatchedModule& m) {
             // Its section's data ends the file; the table now runs 8 bytes past both.
             const panelhost::Section& section = *m.file().section_at(m.relocations_address() - m.image_base());
             const std::uint32_t into = m.relocations_address() - m.image_base() - section.rva;
             m.set_relocations_size(section.file_size - into + 8);
         }, "end past its section's data in the file"},
        {"table cut inside its last block", [](PatchedModule& m) {
             m.set_relocations_size(m.relocations_size() - 4);
         }, "past the table's end"},
        {"block shorter than its header", [](PatchedModule& m) {
             m.set_word(m.relocations_address() + block_size_field, 4);
         }, "has size 4, not 8 or more and even"},
        {"block of odd size", [](PatchedModule& m) {
             m.set_word(m.relocations_address() + block_size_field, m.word_at(m.relocations_address() + block_size_field) - 1);
         }, "not 8 or more and even"},
        {"block past the table", [](PatchedModule& m) {
             const std::uint32_t block = last_block(m);
             m.set_word(block + block_size_field, m.word_at(block + block_size_field) + 2);
         }, "past the table's end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PatchedModule module(bad_input::built_module("wheellamps"));
        ASSERT_NE(module.relocations_size(), 0u) << "the built module has relocations";
        c.patch(module);
        const gaugetest::ScratchFolder folder(std::string("relocations_") + c.name);
        const std::filesystem::path patched = module.write(folder);
        for (const std::vector<std::string>& arguments : {std::vector<std::string>{patched.string(), "--dump"},
                                                          std::vector<std::string>{patched.string()},
                                                          std::vector<std::string>{"--list", patched.parent_path().string()}}) {
            SCOPED_TRACE(arguments.back());
            const gaugetest::ProgramRun run = gaugetest::run_program(gaugehost(), arguments);
            const std::string& said = arguments.front() == "--list" ? run.out : run.err;
            EXPECT_EQ(run.exit_code, arguments.front() == "--list" ? exit_ok : exit_bad_module) << run.err;
            EXPECT_NE(said.find("wheellamps.gau: relocation table: "), std::string::npos) << said;
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
            if (arguments.front() != "--list") {
                EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
            }
        }
    }
}

TEST(Relocations, EveryBuiltModulesTableIsWhole) {
    for (const std::filesystem::path& module : bad_input::built_modules()) {
        SCOPED_TRACE(module.string());
        EXPECT_NO_THROW(panelhost::PeFile::read(module).check_base_relocations());
    }
}

}  // namespace
