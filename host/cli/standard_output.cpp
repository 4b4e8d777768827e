/*
 * Turns a failed write to standard output into a failing exit code.
 */
#include "standard_output.h"

#include <cstdio>

#include "options.h"

namespace gaugehost {

int flush_standard_output() {
    // Both checks are needed: the flush covers what is still buffered, ferror an earlier write
    // that failed.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return exit_ok;
    return fail(exit_run_failed, "standard output cannot be written: what was printed there is lost");
}

}  // namespace gaugehost
