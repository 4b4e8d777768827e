// What every built module holds alike as a file, walked as one table over the modules: the
// two records exported from writable data, the services entry as built, its imports, its
// version resource, its entry point in code and its size beside its resources. The flags
// and the layout of its sections are the hardening and footprint tests'.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "build_version.h"
#include "built_files.h"
#include "module_facts.h"
#include "module_size.h"

namespace {

using reliability::BuiltFile;

// What a module's file holds of its own: the libraries and functions it imports, and the
// most bytes it holds beside its resources (headers, code, records, tables, alignment).
struct ModuleFile {
    std::vector<panelhost::ImportedLibrary> imports;  // library names in upper case
    std::uintmax_t max_bytes_beside_resources;
};

const std::map<std::string, ModuleFile> module_files = {
    {"wheellamps", {{}, 3072}},
    {"powerquad", {{}, 3584}},
    {"speeddial", {{{"USER32.DLL", {"wsprintfA"}}}, 3072}},
    {"wheelhandle", {{}, 2560}},
    {"ignitepanel", {{}, 2560}},
    {"splitswitch", {{}, 2560}},
};

// Calls `check(built, row)` for every built module, with its row of the table.
template <class Check>
void for_each_module_file(Check check) {
    reliability::for_each_built_file([&](const BuiltFile& built) {
        const auto row = module_files.find(built.name);
        ASSERT_NE(row, module_files.end()) << built.name << " has no row in the table";
        check(built, row->second);
    });
}

TEST(ModuleFiles, TheTableHasARowForEveryBuiltModuleAndNoOther) {
    std::vector<std::string> built, listed;
    for (const auto& path : reliability::built_modules()) built.push_back(reliability::module_name(path));
    for (const auto& [name, row] : module_files) listed.push_back(name);
    std::sort(built.begin(), built.end());
    EXPECT_EQ(built, listed);
}

TEST(ModuleFiles, ExportTheTwoRecordsFromWritableDataThatHoldsNoCode) {
    for_each_module_file([](const BuiltFile& built, const ModuleFile&) {
        EXPECT_EQ(gaugetest::module_boundary_differences(built.file, built.name), gaugetest::no_differences);
    });
}

// The host stores its services table into the ImportTable as it loads the module.
TEST(ModuleFiles, ImportTableNamesTheServicesTableButHoldsNoPointerAsBuilt) {
    for_each_module_file([](const BuiltFile& built, const ModuleFile&) {
        const auto exports = built.file.exports();
        const auto import_table = std::find_if(exports.begin(), exports.end(), [](const auto& e) { return e.name == "ImportTable"; });
        ASSERT_NE(import_table, exports.end());
        GAUGESIMPORT as_built;
        std::memcpy(&as_built, built.file.bytes_at(import_table->rva, sizeof as_built).data(), sizeof as_built);
        EXPECT_EQ(as_built.services.table_id, 0x0Fu);
        EXPECT_EQ(as_built.services.table, nullptr);
        EXPECT_EQ(as_built.end.table_id, 0u);
        EXPECT_EQ(as_built.end.table, nullptr);
    });
}

TEST(ModuleFiles, ImportExactlyWhatTheirRowLists) {
    for_each_module_file([](const BuiltFile& built, const ModuleFile& row) {
        EXPECT_EQ(built.file.has_import_directory(), !row.imports.empty());
        std::vector<panelhost::ImportedLibrary> imports = built.file.imports();
        ASSERT_EQ(imports.size(), row.imports.size());
        for (std::size_t i = 0; i < imports.size(); ++i) {
            std::string library = imports[i].name;
            std::transform(library.begin(), library.end(), library.begin(), [](unsigned char c) { return std::toupper(c); });
            EXPECT_EQ(library, row.imports[i].name);
            EXPECT_EQ(imports[i].functions, row.imports[i].functions) << library;
        }
    });
}

TEST(ModuleFiles, VersionResourceNamesTheModuleAsTheProduct) {
    for_each_module_file([](const BuiltFile& built, const ModuleFile&) {
        EXPECT_EQ(gaugetest::version_differences(built.file, built.name, gaugetest::module_file_version), gaugetest::no_differences);
    });
}

// However the sections are laid out, the loader starts the module in code.
TEST(ModuleFiles, EntryPointLiesInCode) {
    for_each_module_file([](const BuiltFile& built, const ModuleFile&) {
        const panelhost::Section* entry = built.file.section_at(built.file.entry_point_rva());
        ASSERT_NE(entry, nullptr) << "the entry point lies in no section";
        EXPECT_TRUE(entry->code()) << entry->name << " holds the entry point but is not executable";
    });
}

TEST(ModuleFiles, HoldNoMoreThanTheirRowsBoundBesideTheirResources) {
    for_each_module_file([](const BuiltFile& built, const ModuleFile& row) {
        EXPECT_LE(gaugetest::bytes_beside_resources(built.path), row.max_bytes_beside_resources);
    });
}

}  // namespace
