// Every built module as a file: linked so that Windows may move it (ASLR) and will not run its
// data (DEP), with no page both writable and executable, no thread-local storage, no SEH
// handlers, and its two records in writable data that holds no code.
#include <gtest/gtest.h>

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

}  // namespace
