// Every built module as a file: linked so that Windows may move it (ASLR) and will not run its
// data (DEP), with no page both writable and executable, its resources read-only, no
// thread-local storage, no SEH handlers, and its two records in writable data that holds no
// code; and at its floor: at most three sections behind 512 bytes of headers, each section
// no larger in the file than its contents rounded up to the file's 512-byte blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "built_modules.h"
#include "module_facts.h"
#include "pe/pe_file.h"

namespace {

using panelhost::PeFile;

// Calls `check(file, name)` for every built module.
template <class Check>
void for_each_built_file(Check check) {
    const auto modules = reliability::built_modules();
    ASSERT_FALSE(modules.empty()) << "no built module was named on the command line";
    for (const auto& path : modules) {
        SCOPED_TRACE(path.string());
        check(PeFile::read(path), reliability::module_name(path));
    }
}

TEST(HardenedModules, MayBeMovedByTheLoaderAndKeepDataFromRunning) {
    for_each_built_file([](const PeFile& file, const std::string&) {
        EXPECT_TRUE(file.dll_characteristics() & panelhost::dll_dynamic_base) << "not DYNAMIC_BASE";
        EXPECT_TRUE(file.dll_characteristics() & panelhost::dll_nx_compat) << "not NX_COMPAT";
        // ASLR moves only an image that carries its base relocations.
        EXPECT_FALSE(file.relocations_stripped());
        EXPECT_TRUE(file.has_base_relocations());
    });
}

TEST(HardenedModules, HaveNoSectionBothWritableAndExecutable) {
    for_each_built_file([](const PeFile& file, const std::string&) {
        for (const panelhost::Section& section : file.sections()) {
            EXPECT_FALSE(section.writable() && section.code()) << section.name << " is writable and executable";
        }
    });
}

// Nothing writes a module's bitmaps or its version resource.
TEST(HardenedModules, KeepTheirResourcesReadOnly) {
    for_each_built_file([](const PeFile& file, const std::string&) {
        ASSERT_FALSE(file.resources().empty());
        const auto& sections = file.sections();
        const auto resources = std::find_if(sections.begin(), sections.end(), [](const auto& s) { return s.name == ".rsrc"; });
        ASSERT_NE(resources, sections.end()) << "no resource section";
        EXPECT_FALSE(resources->writable()) << "writable";
        EXPECT_FALSE(resources->code()) << "executable";
    });
}

TEST(HardenedModules, HaveNoThreadLocalStorage) {
    for_each_built_file([](const PeFile& file, const std::string&) { EXPECT_FALSE(file.has_tls_directory()); });
}

// No exception handling is compiled in, so the loader is told there is none to look for.
TEST(HardenedModules, DeclareAndHaveNoExceptionHandlers) {
    for_each_built_file([](const PeFile& file, const std::string&) {
        EXPECT_TRUE(file.dll_characteristics() & panelhost::dll_no_seh) << "not NO_SEH";
        EXPECT_FALSE(file.has_load_config_directory()) << "a load configuration, which holds SEH handlers";
        EXPECT_FALSE(file.has_exception_directory());
    });
}

TEST(HardenedModules, ExportTheTwoRecordsFromWritableDataThatHoldsNoCode) {
    for_each_built_file([](const PeFile& file, const std::string& name) {
        EXPECT_EQ(gaugetest::module_boundary_differences(file, name), gaugetest::no_differences);
    });
}

constexpr std::uint32_t file_block = 512;

std::uint32_t whole_blocks(std::uint32_t bytes) { return (bytes + file_block - 1) / file_block * file_block; }

// Code with its tables, the records, the resources: three sections, whose entries with the
// DOS stub and the headers fit in the first 512-byte block of the file.
TEST(ModuleFootprint, HasAtMostThreeSectionsBehindHeadersOfOneBlock) {
    for_each_built_file([](const PeFile& file, const std::string&) {
        EXPECT_LE(file.sections().size(), 3u);
        for (const panelhost::Section& section : file.sections()) {
            EXPECT_EQ(section.file_offset % file_block, 0u) << section.name;
            EXPECT_GE(section.file_offset, file_block) << section.name << " overlaps the headers";
        }
        ASSERT_FALSE(file.sections().empty());
        EXPECT_EQ(file.sections().front().file_offset, file_block) << "headers beyond the first block";
    });
}

// The file is its headers and its sections' contents, each rounded up to whole blocks and
// nothing more: no symbol table, no padding beyond a block, nothing after the last section.
TEST(ModuleFootprint, IsItsHeadersAndItsSectionsInWholeBlocks) {
    for (const auto& path : reliability::built_modules()) {
        SCOPED_TRACE(path.string());
        const PeFile file = PeFile::read(path);
        std::uintmax_t expected = file_block;
        for (const panelhost::Section& section : file.sections()) {
            EXPECT_EQ(section.file_size, whole_blocks(section.virtual_size)) << section.name;
            expected += whole_blocks(section.virtual_size);
        }
        EXPECT_EQ(std::filesystem::file_size(path), expected);
    }
}

}  // namespace
