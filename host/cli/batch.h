// Many runs in one process: a batch file holds one gaugehost command line a line, and each
// is run as if given alone. Under Wine a process start costs more than most runs, so a job
// of many pictures (the gallery) runs them this way.
#pragma once

#include <functional>
#include <string>

#include "options.h"

namespace gaugehost {

// The byte written before each run's output, so that the outputs can be told apart: the
// record separator, with which the --json reports form a JSON text sequence. It is written
// out as the run starts, together with all that the run before wrote.
inline constexpr char batch_output_separator = '\x1e';

// Runs each line of the file at `path` ("-": standard input) through `run_one`, in order:
// its arguments separated by spaces or tabs (no quoting), blank lines and lines starting
// with '#' skipped; a line holding a control character (but a tab) is refused, naming its
// column, exit_bad_arguments. Stops at the first line that fails, naming it, and returns that line's
// exit code; exit_ok when every line ran. What a run writes is what it writes alone, but
// for the host's own memory addresses in the service journal. The file is read as an input
// file (base/input_file.h), and a line of standard input is at most as long as one; either
// refused is exit_bad_arguments.
int run_batch(const std::string& path, const std::function<int(const Options&)>& run_one);

}  // namespace gaugehost
