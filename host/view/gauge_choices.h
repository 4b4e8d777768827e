// The gauges that layout mode can add to a window: every gauge of every module in the
// folders a panel's modules are found in, each module listed in a child process of its own
// (panel/listed_module.h), so that none that misbehaves as it loads reaches the gauges
// running. A module of a name found in an earlier folder hides those of later ones, as
// opening finds it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host_records.h"

namespace gaugeview {

struct GaugeChoice {
    std::string module;  // its file name without ".gau", as the folder holds it
    std::string gauge;   // empty where `refused` says why the module offers none
    std::optional<PIXPOINT> bitmap_px;  // its background's size; none: no background
    std::uint32_t default_width = 0;    // the width a line without w gives it, in design units
    std::optional<std::string> refused;  // why the module is no gauge module

    std::string name() const { return module + "!" + gauge; }
};

// The folders' .gau files, in the folders' order and each folder's by name.
std::vector<GaugeChoice> gauge_choices(const std::vector<std::filesystem::path>& folders,
                                       const std::filesystem::path& lister);

}  // namespace gaugeview
