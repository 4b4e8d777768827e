// An output never replaces what the run reads, nor another output: each file the run
// writes is compared, by file identity (base/file_identity.h), with every file it reads and
// every other file it writes, before any is written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "options.h"

namespace gaugehost {

// A file the run reads or writes, by its role and its path as given: {"the scenario", "s.txt"},
// {"--png", "out.png"}.
struct RunFile {
    std::string role;
    std::string path;
};

// What the command line names for the run to read: the module, the panel.cfg, the scenario.
std::vector<RunFile> named_inputs(const Options& options);
// What the run plan writes: its --png and its --record.
std::vector<RunFile> named_outputs(const panelhost::RunPlan& plan);

// The one line that refuses the first output that is the same file as an input or as an
// output before it: "--png panel.cfg is the panel.cfg panel.cfg: it would be replaced; write
// it elsewhere". None where each output is a file of its own.
std::optional<std::string> overwrite_refused(const std::vector<RunFile>& inputs, const std::vector<RunFile>& outputs);

}  // namespace gaugehost
