// Malformed modules: the panel host refuses each with an error that names the file and says
// what is wrong, and gaugehost prints that error as its one line and exits with the code its
// help lists for a bad module or a failed run, never crashing. The fixtures are built beside
// the tests, and the truncated files are cut from a built module here.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "built_modules.h"
#include "child_process.h"
#include "base/error.h"
#include "gaugehost_exit_codes.h"
#include "host.h"
#include "pe/pe_file.h"

namespace {

using gaugetest::exit_bad_module;
using gaugetest::exit_run_failed;

constexpr const char* fixture_gauge_name = "malformed";

// Where the host meets the fault, and so what its message begins with: the file's name for a
// library it cannot load or open, the gauge's for a gauge whose install fails.
enum class Stage { load, install };

// Opens and installs the fixture's gauge; the HostError's message, or "" when it all went.
std::string host_error(const std::filesystem::path& module) {
    try {
        panelhost::Host host;
        host.open(module, fixture_gauge_name).install();
    } catch (const panelhost::HostError& error) {
        return error.what();
    }
    return {};
}

void expect_refused_by_host(const std::filesystem::path& module, Stage stage, const std::string& reason) {
    const std::string message = host_error(module);
    ASSERT_FALSE(message.empty()) << "the host opened and installed it";
    const std::string named = stage == Stage::load ? module.string() + ": " : fixture_gauge_name + std::string(" install: ");
    EXPECT_EQ(message.rfind(named, 0), 0u) << "does not begin with \"" << named << "\": " << message;
    EXPECT_NE(message.find(reason), std::string::npos) << "got \"" << message << "\", expected it to say \"" << reason << "\"";
}

void expect_refused_by_gaugehost(const std::filesystem::path& module, std::uint32_t exit_code, const std::string& reason) {
    const gaugetest::ProgramRun run = gaugetest::run_program(reliability::gaugehost_program(), {module.string()});
    EXPECT_EQ(run.exit_code, exit_code) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("gaugehost: ", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "not one line: " << run.err;
    EXPECT_NE(run.err.find(reason), std::string::npos) << "got \"" << run.err << "\", expected it to say \"" << reason << "\"";
}

TEST(MalformedModules, AreRefusedWithAnErrorThatSaysWhatIsWrong) {
    const struct {
        const char* fixture;
        Stage stage;
        const char* host_reason;
        std::uint32_t exit_code;
        const char* gaugehost_reason;
    } cases[] = {
        {"no_exports.gau", Stage::load, "exports no Linkage", exit_bad_module, "exports no Linkage"},
        {"wrong_module_id.gau", Stage::load, "module id 0x12, expected 0x13", exit_bad_module,
         "module id 0x12, expected 0x13"},
        {"no_gauge.gau", Stage::load, "no gauge named \"malformed\" (it has: none)", exit_bad_module, "lists no gauge"},
        {"missing_bitmap.gau", Stage::install, "bitmap 0x1000: no such bitmap resource", exit_run_failed,
         "bitmap 0x1000: no such bitmap resource"},
        {"bitmap_24bit.gau", Stage::install, "bitmap 0x1000: 24-bit bitmap with compression 0: only uncompressed 8-bit",
         exit_run_failed, "only uncompressed 8-bit bitmaps are read"},
        {"unended_mouse_areas.gau", Stage::install, "mouse-area list without its end entries within 256 entries",
         exit_run_failed, "mouse-area list without its end entries within 256 entries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::filesystem::path module = reliability::fixture_directory() / c.fixture;
        ASSERT_TRUE(std::filesystem::exists(module)) << module.string();
        expect_refused_by_host(module, c.stage, c.host_reason);
        expect_refused_by_gaugehost(module, c.exit_code, c.gaugehost_reason);
    }
}

// A built module cut short: after its DOS header, after its headers, in the middle, and where
// its last section's data begins.
TEST(MalformedModules, TruncatedFilesAreRefusedAsNoDll) {
    const auto modules = reliability::built_modules();
    ASSERT_FALSE(modules.empty()) << "no built module was named on the command line";
    const std::filesystem::path whole = modules.front();
    std::ifstream in(whole, std::ios::binary);
    const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    const panelhost::PeFile file = panelhost::PeFile::read(whole);
    const std::size_t cuts[] = {
        0x40,
        file.sections().front().file_offset,
        bytes.size() / 2,
        file.sections().back().file_offset,
    };
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " of " + std::to_string(bytes.size()) + " bytes");
        const std::filesystem::path truncated =
            std::filesystem::temp_directory_path() / ("truncated_" + std::to_string(cut) + "_" + whole.filename().string());
        std::ofstream(truncated, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(cut));
        expect_refused_by_host(truncated, Stage::load, "not a 32-bit Windows DLL");
        expect_refused_by_gaugehost(truncated, exit_bad_module, "not a 32-bit Windows DLL");
        std::filesystem::remove(truncated);
    }
}

}  // namespace
