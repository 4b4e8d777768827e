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
    using panelhost::FileIdentity;
    // An output that is no file yet can be only an input that is none either, named alike: so
    // the inputs are opened for their identities, which asks much of the system under Wine,
    // only once an output exists, and are known by their names for one that does not.
    std::optional<std::vector<FileIdentity>> read_files, read_names;
    const auto read_as = [&](bool files) -> const std::vector<FileIdentity>& {
        std::optional<std::vector<FileIdentity>>& read = files ? read_files : read_names;
        if (!read) {
            read.emplace();
            for (const RunFile& input : inputs) {
                const std::filesystem::path path = panelhost::utf8_path(input.path);
                read->push_back(files ? FileIdentity(path) : FileIdentity::of_name(path));
            }
        }
        return *read;
    };
    std::vector<FileIdentity> written;
    for (const RunFile& output : outputs) {
        const FileIdentity file(panelhost::utf8_path(output.path));
        const std::vector<FileIdentity>& read = read_as(file.exists());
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
