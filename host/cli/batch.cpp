/*
 * Runs command lines from a file or standard input one after another, stopping at the first that
 * cannot be parsed or whose run fails. A line is parsed only when its turn comes, so a bad line
 * late in the input leaves the runs before it done and their output written.
 */
#include "batch.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace gaugehost {

namespace {

std::vector<std::string> arguments_of(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> arguments;
    for (std::string word; words >> word;) arguments.push_back(word);
    return arguments;
}

}  // namespace

int run_batch(const std::string& path, const std::function<int(const Options&)>& run_one) {
    const bool from_stdin = path == "-";
    std::ifstream file;
    if (!from_stdin) {
        file.open(path, std::ios::binary);
        if (!file) return fail(exit_bad_arguments, path + ": cannot read the batch file");
    }
    std::istream& input = from_stdin ? std::cin : file;
    const std::string name = from_stdin ? "standard input" : path;
    std::string line;
    // Skipped lines count too, so the number in a message is the line's place in the file.
    for (int number = 1; std::getline(input, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> arguments = arguments_of(line);
        // The '#' may be indented, as the words are split first, but later in a line it is an
        // ordinary argument.
        if (arguments.empty() || arguments.front().starts_with("#")) continue;
        const std::string where = name + ":" + std::to_string(number) + ": ";
        Options options;
        try {
            options = parse_options(arguments);
        } catch (const UsageError& error) {
            return fail(exit_bad_arguments, where + error.what());
        }
        // Refused before the separator goes out, as a parse error is: a line that never runs adds
        // nothing to standard output.
        if (options.mode == Mode::batch) return fail(exit_bad_arguments, where + "a batch line cannot run a batch");
        std::fputc(batch_output_separator, stdout);
        // Out at once, with the run before: a reader that feeds the lines one at a time
        // learns from it that the run before has ended.
        std::fflush(stdout);
        const int code = run_one(options);
        if (code != exit_ok) return fail(static_cast<ExitCode>(code), where + "the run failed, the batch stops");
    }
    return exit_ok;
}

}  // namespace gaugehost
