// Every built module as a file: linked so that Windows may move it (ASLR) and will not run its
// data (DEP), with no page both writable and executable, no thread-local storage and no SEH
// handlers.
#include <gtest/gtest.h>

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

}  // namespace
