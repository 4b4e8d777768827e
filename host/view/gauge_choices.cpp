/*
 * Walks the folders in order, has list_module list each .gau file and flattens the answers into
 * one vector of choices. A set of lower-cased names, shared by all the folders, lets the first
 * module of a name win. A module whose listing throws becomes a single choice with `refused` set,
 * and the walk goes on.
 */
#include "gauge_choices.h"

#include <algorithm>
#include <exception>
#include <set>

#include "base/text_fields.h"
#include "base/utf8_path.h"
#include "panel/listed_module.h"

namespace gaugeview {

namespace {

std::vector<std::filesystem::path> modules_in(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> modules;
    std::error_code error;
    // With an error code, a folder that cannot be opened gives an empty range, and so no modules,
    // instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && panelhost::lower(panelhost::utf8_text(entry.path().extension())) == ".gau") {
            modules.push_back(entry.path());
        }
    }
    // Directory iteration has no promised order; sorting keeps the choices in the same order from
    // run to run.
    std::sort(modules.begin(), modules.end());
    return modules;
}

}  // namespace

std::vector<GaugeChoice> gauge_choices(const std::vector<std::filesystem::path>& folders,
                                       const std::filesystem::path& lister) {
    std::vector<GaugeChoice> choices;
    std::set<std::string> found;  // the modules' names, in lower case
    for (const std::filesystem::path& folder : folders) {
        for (const std::filesystem::path& module : modules_in(folder)) {
            const std::string name = panelhost::utf8_text(module.stem());
            // The name is taken before the module is listed, so a refused "Fuel.gau" still hides a
            // "fuel.gau" in a later folder.
            if (!found.insert(panelhost::lower(name)).second) continue;
            try {
                for (const gaugehost::ListedGauge& listed : gaugehost::list_module(module, lister)) {
                    if (!listed.name) continue;  // a gauge no line can name
                    std::optional<PIXPOINT> bitmap;
                    if (listed.width_px && listed.height_px) bitmap = PIXPOINT{*listed.width_px, *listed.height_px};
                    choices.push_back({.module = name,
                                       .gauge = *listed.name,
                                       .bitmap_px = bitmap,
                                       .default_width = listed.default_width});
                }
            } catch (const std::exception& error) {
                choices.push_back({.module = name, .refused = error.what()});
            }
        }
    }
    return choices;
}

}  // namespace gaugeview
