// What every built module holds alike as a file, walked as one table over the modules: the
// two records exported from writable data, the services entry as built, its imports, its
// version resource, the flags of its sections and its size beside its resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "built_files.h"
#include "module_facts.h"
#include "module_size.h"

namespace {

using reliability::BuiltFile;
using panelhost::Section;

// The layout every module is linked to: the most sections it has and the most bytes its
// headers take (the first section's data follows them). With the table's bounds on the bytes
// beside the resources, these are the numbers to change with the layout.
constexpr std::size_t max_sections = 5;
constexpr std::uint32_t max_header_bytes = 1024;

// What a module's file holds of its own: the libraries and functions it imports, and the
// most bytes it holds beside its resources (headers, code, records, tables, alignment).
struct ModuleFile {
    std::vector<panelhost::ImportedLibrary> imports;  // library names in upper case
    std::uintmax_t max_bytes_beside_resources;
};

const std::map<std::string, ModuleFile> module_files = {
    {"wheellamps", {{}, 4096}},
    {"powerquad", {{}, 4608}},
    {"speeddial", {{{"USER32.DLL", {"wsprintfA"}}}, 4608}},
    {"wheelhandle", {{}, 4096}},
    {"ignitepanel", {{}, 4096}},
    {"splitswitch", {{}, 4096}},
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
        EXPECT_EQ(gaugetest::version_differences(built.file, built.name), gaugetest::no_differences);
    });
}

// Whatever the sections are (no section is both writable and executable either: see the
// hardening tests), the entry point lies in code and the resources are not executable.
TEST(ModuleFiles, RunOnlyFromCodeAndNeverFromTheirResources) {
    for_each_module_file([](const BuiltFile& built, const ModuleFile&) {
        const Section* entry = built.file.section_at(built.file.entry_point_rva());
        ASSERT_NE(entry, nullptr) << "the entry point lies in no section";
        EXPECT_TRUE(entry->code()) << entry->name << " holds the entry point but is not executable";
        for (const Section& section : built.file.sections()) {
            if (section.name == ".rsrc") {
                EXPECT_FALSE(section.code()) << "the resources are executable";
            }
        }
    });
}

TEST(ModuleFiles, StayWithinTheirLayoutAndSize) {
    for_each_module_file([](const BuiltFile& built, const ModuleFile& row) {
        EXPECT_LE(built.file.sections().size(), max_sections);
        ASSERT_FALSE(built.file.sections().empty());
        EXPECT_LE(built.file.sections().front().file_offset, max_header_bytes) << "bytes of headers";
        EXPECT_LE(gaugetest::bytes_beside_resources(built.path), row.max_bytes_beside_resources);
    });
}

}  // namespace
