// Every built module as a file: linked so that Windows may move it (ASLR) and will not run its
// data (DEP), with no page both writable and executable, its resources read-only, no
// thread-local storage and no SEH handlers; and at its floor: at most three sections behind
// 512 bytes of headers, each section no larger in the file than its contents rounded up to
// the file's 512-byte blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "built_files.h"

namespace {

using reliability::BuiltFile;
using reliability::for_each_built_file;

TEST(HardenedModules, MayBeMovedByTheLoaderAndKeepDataFromRunning) {
    for_each_built_file([](const BuiltFile& built) {
        EXPECT_TRUE(built.file.dll_characteristics() & panelhost::dll_dynamic_base) << "not DYNAMIC_BASE";
        EXPECT_TRUE(built.file.dll_characteristics() & panelhost::dll_nx_compat) << "not NX_COMPAT";
        // ASLR moves only an image that carries its base relocations.
        EXPECT_FALSE(built.file.relocations_stripped());
        EXPECT_TRUE(built.file.has_base_relocations());
    });
}

TEST(HardenedModules, HaveNoSectionBothWritableAndExecutable) {
    for_each_built_file([](const BuiltFile& built) {
        for (const panelhost::Section& section : built.file.sections()) {
            EXPECT_FALSE(section.writable() && section.code()) << section.name << " is writable and executable";
        }
    });
}

// Nothing writes a module's bitmaps or its version resource.
TEST(HardenedModules, KeepTheirResourcesReadOnly) {
    for_each_built_file([](const BuiltFile& built) {
        ASSERT_FALSE(built.file.resources().empty());
        const auto& sections = built.file.sections();
        const auto resources = std::find_if(sections.begin(), sections.end(), [](const auto& s) { return s.name == ".rsrc"; });
        ASSERT_NE(resources, sections.end()) << "no resource section";
        EXPECT_FALSE(resources->writable()) << "writable";
        EXPECT_FALSE(resources->code()) << "executable";
    });
}

TEST(HardenedModules, HaveNoThreadLocalStorage) {
    for_each_built_file([](const BuiltFile& built) { EXPECT_FALSE(built.file.has_tls_directory()); });
}

// No exception handling is compiled in, so the loader is told there is none to look for.
TEST(HardenedModules, DeclareAndHaveNoExceptionHandlers) {
    for_each_built_file([](const BuiltFile& built) {
        EXPECT_TRUE(built.file.dll_characteristics() & panelhost::dll_no_seh) << "not NO_SEH";
        EXPECT_FALSE(built.file.has_load_config_directory()) << "a load configuration, which holds SEH handlers";
        EXPECT_FALSE(built.file.has_exception_directory());
    });
}

constexpr std::uint32_t file_block = 512;

std::uint32_t whole_blocks(std::uint32_t bytes) { return (bytes + file_block - 1) / file_block * file_block; }

// Code with its tables, the records, the resources: three sections, whose entries with the
// DOS stub and the headers fit in the first 512-byte block of the file.
TEST(ModuleFootprint, HasAtMostThreeSectionsBehindHeadersOfOneBlock) {
    for_each_built_file([](const BuiltFile& built) {
        EXPECT_LE(built.file.sections().size(), 3u);
        for (const panelhost::Section& section : built.file.sections()) {
            EXPECT_EQ(section.file_offset % file_block, 0u) << section.name;
            EXPECT_GE(section.file_offset, file_block) << section.name << " overlaps the headers";
        }
        ASSERT_FALSE(built.file.sections().empty());
        EXPECT_EQ(built.file.sections().front().file_offset, file_block) << "headers beyond the first block";
    });
}

// The file is its headers and its sections' contents, each rounded up to whole blocks and
// nothing more: no symbol table, no padding beyond a block, nothing after the last section.
TEST(ModuleFootprint, IsItsHeadersAndItsSectionsInWholeBlocks) {
    for_each_built_file([](const BuiltFile& built) {
        std::uintmax_t expected = file_block;
        for (const panelhost::Section& section : built.file.sections()) {
            EXPECT_EQ(section.file_size, whole_blocks(section.virtual_size)) << section.name;
            expected += whole_blocks(section.virtual_size);
        }
        EXPECT_EQ(std::filesystem::file_size(built.path), expected);
    });
}

}  // namespace
