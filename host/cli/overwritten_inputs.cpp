#include "overwritten_inputs.h"

#include "base/file_identity.h"
#include "base/utf8_path.h"

namespace gaugehost {

std::vector<RunFile> named_inputs(const Options& options) {
    std::vector<RunFile> inputs;
    if (!options.module_path.empty()) inputs.push_back({.role = "the module", .path = options.module_path});
    if (!options.panel_path.empty()) inputs.push_back({.role = "the panel.cfg", .path = options.panel_path});
    if (options.scenario_path) inputs.push_back({.role = "the scenario", .path = *options.scenario_path});
    return inputs;
}

std::vector<RunFile> named_outputs(const panelhost::RunPlan& plan) {
    std::vector<RunFile> outputs;
    if (plan.png_path) outputs.push_back({.role = "--png", .path = *plan.png_path});
    if (plan.record_path) outputs.push_back({.role = "--record", .path = *plan.record_path});
    return outputs;
}

std::optional<std::string> overwrite_refused(const std::vector<RunFile>& inputs, const std::vector<RunFile>& outputs) {
    const auto identity = [](const RunFile& file) { return panelhost::FileIdentity(panelhost::utf8_path(file.path)); };
    std::vector<panelhost::FileIdentity> read;
    for (const RunFile& input : inputs) read.push_back(identity(input));
    std::vector<panelhost::FileIdentity> written;
    for (const RunFile& output : outputs) {
        const panelhost::FileIdentity file = identity(output);
        const std::string named = output.role + " " + output.path + " is ";
        for (std::size_t i = 0; i < read.size(); ++i) {
            if (file == read[i]) {
                return named + inputs[i].role + " " + inputs[i].path + ": it would be replaced; write it elsewhere";
            }
        }
        for (std::size_t i = 0; i < written.size(); ++i) {
            if (file == written[i]) {
                return named + "the file of " + outputs[i].role + " " + outputs[i].path +
                       " too; give each a file of its own";
            }
        }
        written.push_back(file);
    }
    return std::nullopt;
}

}  // namespace gaugehost
