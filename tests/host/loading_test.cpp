// Loading modules: what the loader refuses, with what message, and what it finds.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <fstream>

#include "arguments.h"
#include "base/error.h"
#include "host.h"
#include "services.h"

namespace {

using panelhost::Host;
using panelhost::HostError;

// The test program's arguments give the paths: first the wheellamps module, then the directory of
// the fixture libraries, where the scratch files are written too.
std::filesystem::path wheellamps() { return gaugetest::argument(0, "wheellamps.gau"); }
std::filesystem::path fixture(const char* name) {
    return std::filesystem::path(gaugetest::argument(1, "the fixture libraries' directory")) / name;
}

// A file of the test's own, removed when the test ends.
class ScratchFile {
  public:
    ScratchFile(std::filesystem::path path, const std::vector<std::uint8_t>& bytes) : path_(std::move(path)) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a test loads it.
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    ~ScratchFile() { std::filesystem::remove(path_); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The load fails with a message that names the file and says what is wrong.
void expect_refused(const std::filesystem::path& path, const std::string& reason) {
    // Each call has a host of its own, gone again before the function returns. A scratch file is
    // therefore removed only after the host that tried to load it.
    Host host;
    try {
        host.load(path);
        ADD_FAILURE() << path.string() << " loaded";
    } catch (const HostError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(path.string()), std::string::npos) << message;
        // Both strings are searched for within the message, so a reason may be just a part of the
        // full text.
        EXPECT_NE(message.find(reason), std::string::npos) << "got \"" << message << "\", expected it to say \"" << reason << "\"";
    }
}

TEST(ModuleLoading, RefusesLibrariesThatAreNoGaugeModules) {
    // The first two libraries must give the same message, while the others each fail at a
    // different check: the import table, the module id and the services entry.
    const struct {
        const char* library;
        const char* reason;
    } cases[] = {
        {"no_records.dll", "exports no Linkage"},
        {"no_linkage.dll", "exports no Linkage"},
        {"no_import_table.dll", "exports no ImportTable"},
        {"wrong_module_id.dll", "module id 0x12, expected 0x13"},
        {"no_services_entry.dll", "ImportTable has no entry for the services table (0xf)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        expect_refused(fixture(c.library), c.reason);
    }
}

TEST(ModuleLoading, RefusesFilesThatAreNoLibraries) {
    expect_refused(fixture("no_such_module.gau"), "no such file");

    const std::string text = "wheellamps\n";
    ScratchFile text_file(fixture("text.gau"), {text.begin(), text.end()});
    expect_refused(text_file.path(), "not a 32-bit Windows DLL");

    // A DOS header whose PE header offset (at 0x3C) points past the end of the file.
    std::vector<std::uint8_t> truncated(0x40, 0);
    truncated[0] = 'M';
    truncated[1] = 'Z';
    // The offset is little-endian, so this one byte makes it 0x80, or 128, in a file of only 64
    // bytes. The loader has to notice this without reading past the end.
    truncated[0x3C] = 0x80;
    ScratchFile truncated_file(fixture("truncated.gau"), truncated);
    expect_refused(truncated_file.path(), "not a 32-bit Windows DLL");
}

TEST(ModuleLoading, StoresACopyOfTheServicesTableOfItsOwnAndFindsTheGaugeList) {
    Host host;
    panelhost::Module& module = host.load(wheellamps());
    const PANELS* table = module.import_table().services.table;
    // The module's import table must point at the module's own copy, not at the host's shared
    // table, although both hold the same bytes.
    EXPECT_EQ(table, &module.services());
    EXPECT_NE(table, &panelhost::services_table());
    EXPECT_EQ(std::memcmp(table, &panelhost::services_table(), sizeof(PANELS)), 0)
        << "the host's services, slot for slot";
    // VirtualQuery describes the page that holds the table and returns 0 if it fails, hence the
    // check before Protect is read.
    MEMORY_BASIC_INFORMATION page{};
    ASSERT_NE(VirtualQuery(table, &page, sizeof page), 0u);
    EXPECT_EQ(page.Protect, static_cast<DWORD>(PAGE_READONLY)) << "a write into it faults in the writer's code";
    ASSERT_EQ(module.gauges().size(), 1u);
    // The list holds the module's own gauge pointers, not copies, and find_gauge below returns the
    // same object.
    EXPECT_EQ(module.gauges()[0], module.linkage().gauge_list[0]);
    EXPECT_EQ(&module.find_gauge("wheellamps"), module.gauges()[0]);
}

TEST(ModuleLoading, NamesTheGaugesThereAreForAnUnknownName) {
    Host host;
    try {
        // The name differs from the real one only in its capitals, so this also shows that gauge
        // names are matched by case.
        host.open(wheellamps(), "WheelLamps");
        ADD_FAILURE() << "opened a gauge by the wrong name";
    } catch (const HostError& error) {
        EXPECT_NE(std::string(error.what()).find("no gauge named \"WheelLamps\" (it has: wheellamps)"), std::string::npos)
            << error.what();
    }
}

TEST(GaugeOpening, AGaugeIsOpenInOneHostAtATime) {
    // The hosts are separate objects, yet a gauge opened in one is refused by the other, so the
    // rule holds across hosts and not just within one.
    Host first, second;
    panelhost::Gauge& gauge = first.open(wheellamps(), "wheellamps");
    try {
        second.open(wheellamps(), "wheellamps");
        ADD_FAILURE() << "the same gauge opened twice";
    } catch (const HostError& error) {
        EXPECT_NE(std::string(error.what()).find("gauge wheellamps is open already"), std::string::npos) << error.what();
    }
    // Closing in the first host frees the gauge, and the second can then open it in spite of its
    // earlier refusal.
    EXPECT_TRUE(first.close(gauge).empty());
    EXPECT_NO_THROW(second.open(wheellamps(), "wheellamps"));
}

}  // namespace
