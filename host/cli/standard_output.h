// Standard output as the runs leave it. A write to it can fail (a full disk, a closed pipe),
// and the C runtime's streams only remember that it did: the output is then lost, and the
// run must not end as a success.
#pragma once

namespace gaugehost {

// Flushes standard output: exit_ok when all that was written to it arrived; otherwise
// exit_run_failed, told on standard error.
int flush_standard_output();

}  // namespace gaugehost
