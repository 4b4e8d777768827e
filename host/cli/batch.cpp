#include "batch.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include "base/input_file.h"
#include "base/text_fields.h"
#include "base/utf8_path.h"
#include "base/text_format.h"
#include "standard_output.h"

namespace gaugehost {

namespace {

std::vector<std::string> arguments_of(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> arguments;
    for (std::string word; words >> word;) arguments.push_back(word);
    return arguments;
}

// The lines of a batch, one at a time, without their line ends: a file's read whole as an
// input file, standard input's as they come, each at most as long as an input file.
class BatchLines {
  public:
    // Throws panelhost::InputFileError.
    explicit BatchLines(const std::string& path) {
        if (path != "-") text_ = panelhost::read_input_file(panelhost::utf8_path(path));
    }

    // False at the end. Throws panelhost::InputFileError for a line of standard input too long.
    bool next(std::string& line) {
        if (text_) {
            if (at_ >= text_->size()) return false;
            const std::size_t end = std::min(text_->find('\n', at_), text_->size());
            line.assign(*text_, at_, end - at_);
            at_ = end + 1;
        } else if (!standard_input_line(line)) {
            return false;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }

  private:
    static bool standard_input_line(std::string& line) {
        line.clear();
        std::streambuf& input = *std::cin.rdbuf();
        for (int c = input.sbumpc(); c != '\n'; c = input.sbumpc()) {
            if (c == std::char_traits<char>::eof()) return !line.empty();
            if (line.size() == panelhost::largest_input_file_bytes) {
                throw panelhost::InputFileError("standard input: a line of more than " +
                                                panelhost::byte_size(panelhost::largest_input_file_bytes));
            }
            line.push_back(static_cast<char>(c));
        }
        return true;
    }

    std::optional<std::string> text_;  // none: standard input
    std::size_t at_ = 0;
};

}  // namespace

int run_batch(const std::string& path, const std::function<int(const Options&)>& run_one) {
    const std::string name = path == "-" ? "standard input" : path;
    try {
        BatchLines lines(path);
        std::string line;
        for (int number = 1; lines.next(line); ++number) {
            const std::string where = name + ":" + std::to_string(number) + ": ";
            if (const auto refused = panelhost::control_character_in(line)) {
                return fail(exit_bad_arguments, where + *refused);
            }
            const std::vector<std::string> arguments = arguments_of(line);
            if (arguments.empty() || arguments.front().starts_with("#")) continue;
            Options options;
            try {
                options = parse_options(arguments);
            } catch (const UsageError& error) {
                return fail(exit_bad_arguments, where + error.what());
            }
            if (options.mode == Mode::batch) return fail(exit_bad_arguments, where + "a batch line cannot run a batch");
            std::fputc(batch_output_separator, stdout);
            // Out at once, with the run before: a reader that feeds the lines one at a time
            // learns from it that the run before has ended.
            if (const int written = flush_standard_output(); written != exit_ok) return written;
            const int code = run_one(options);
            if (code != exit_ok) return fail(static_cast<ExitCode>(code), where + "the run failed, the batch stops");
        }
    } catch (const panelhost::InputFileError& error) {
        return fail(exit_bad_arguments, error.what());
    }
    return exit_ok;
}

}  // namespace gaugehost
