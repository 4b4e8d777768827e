// Every built module mutated at fixed seeds and given to gaugehost through --dump, a run
// that writes a PNG, and --list of its folder: each mutant is taken, or refused with one line
// and exit 2 or 3; none faults past the host, and none runs on. The mutations change a few
// bytes of the headers and section table, or of the whole file, or cut the file short. The
// outcomes are counted by exit code and printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>

#include "child_process.h"
#include "file_contents.h"
#include "gaugehost_exit_codes.h"
#include "inputs.h"
#include "scratch_folder.h"

namespace {

using gaugetest::exit_bad_module;
using gaugetest::exit_ok;
using gaugetest::exit_run_failed;

// Mutants per module; the environment's GAUGEHOST_MUTANTS may ask for more.
int mutants_per_module() {
    const char* asked = std::getenv("GAUGEHOST_MUTANTS");
    return asked ? std::max(1, std::atoi(asked)) : 12;
}

// A run that lasts longer than this has run on: a sound run takes a fraction of a second.
constexpr std::uint32_t longest_run_ms = 20000;

// Each module's mutants come from a seed of its own, this one's for the first module and the
// next for each after it: the same mutants on every run.
constexpr std::uint32_t first_seed = 4;

std::vector<std::uint8_t> mutated(std::vector<std::uint8_t> bytes, std::mt19937& random) {
    auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    switch (below(4)) {
        case 0:  // a few bytes of the headers and section table (the first 1 KB) set at random
            for (std::size_t n = 1 + below(4); n > 0; --n) bytes[below(std::min<std::size_t>(bytes.size(), 1024))] = random();
            break;
        case 1:  // a 32-bit word anywhere set to 0, all ones, or a random value
        {
            const std::size_t at = below(bytes.size() - 4) & ~std::size_t{3};
            const std::uint32_t values[] = {0, 0xFFFFFFFF, static_cast<std::uint32_t>(random())};
            const std::uint32_t value = values[below(3)];
            for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
            break;
        }
        case 2:  // a few bytes anywhere flipped
            for (std::size_t n = 1 + below(8); n > 0; --n) bytes[below(bytes.size())] ^= static_cast<std::uint8_t>(1 + below(255));
            break;
        default:  // cut short
            bytes.resize(below(bytes.size()));
            break;
    }
    return bytes;
}

std::size_t lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

TEST(MutatedModules, EveryMutantIsTakenOrRefusedWithOneLine) {
    const std::filesystem::path gaugehost = bad_input::gaugehost();
    const std::vector<std::filesystem::path> modules = bad_input::built_modules();
    ASSERT_FALSE(modules.empty()) << "the built modules follow the fixtures' folder";
    std::map<std::string, std::map<std::uint32_t, int>> outcomes;  // by command, by exit code
    for (std::size_t m = 0; m < modules.size(); ++m) {
        const std::filesystem::path& module = modules[m];
        const std::vector<std::uint8_t> original = gaugetest::file_bytes(module);
        std::mt19937 random(static_cast<std::uint32_t>(first_seed + m));
        for (int i = 0; i < mutants_per_module(); ++i) {
            const gaugetest::ScratchFolder scratch("mutants_" + module.stem().string());
            const std::filesystem::path& folder = scratch.path();
            const std::vector<std::uint8_t> bytes = mutated(original, random);
            const std::filesystem::path mutant = folder / module.filename();
            gaugetest::write_file(mutant, bytes);
            const struct {
                const char* name;
                std::vector<std::string> arguments;
            } commands[] = {
                {"--dump", {mutant.string(), "--dump", "--json"}},
                {"--png", {mutant.string(), "--png", (folder / "mutant.png").string(), "--json"}},
                {"--list", {"--list", folder.string(), "--json"}},
            };
            for (const auto& command : commands) {
                SCOPED_TRACE(testing::Message() << module.filename().string() << " mutant " << i << ", " << command.name);
                const gaugetest::ProgramRun run = gaugetest::run_program(gaugehost, command.arguments, longest_run_ms);
                ++outcomes[command.name][run.exit_code];
                EXPECT_TRUE(run.exit_code == exit_ok || run.exit_code == exit_bad_module ||
                            run.exit_code == exit_run_failed)
                    << "exit " << run.exit_code << ": " << run.err;
                if (run.exit_code != 0) {
                    EXPECT_EQ(lines(run.err), 1u) << run.err;
                }
            }
        }
    }
    for (const auto& [command, by_exit] : outcomes) {
        std::string counts;
        for (const auto& [exit_code, count] : by_exit) counts += " exit " + std::to_string(exit_code) + ": " + std::to_string(count) + ";";
        std::printf("%s%s\n", command.c_str(), counts.c_str());
    }
}

}  // namespace
