// What the gaugeview command line asks for, read from its arguments.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/module_time_limit.h"
#include "panel/option_reader.h"
#include "viewer.h"

namespace gaugeview {

struct ViewOptions {
    std::optional<ViewRequest> request;  // none: the open dialog asks
    std::optional<int> scale;  // none: the largest at which the window fits the screen
    double module_time_limit = panelhost::default_module_time_limit_s;  // seconds a call into module code may take
    // What the aircraft starts in, the night and the failure with it.
    StartState start;
    bool night = false;
    bool electrics_failed = false;
    // What was taken but is likely not what was meant, one line each.
    std::vector<std::string> warnings;
    bool frame_cost = false;  // print the frames' cost when the window closes
    bool help = false;
    bool version = false;
    // The child of the add list of layout mode, which loads one module and prints its
    // gauges (panel/listed_module.h).
    std::optional<std::filesystem::path> list_module;
};

using commandline::UsageError;

ViewOptions parse_view_options(const std::vector<std::string>& arguments);

extern const char* const view_help_text;

}  // namespace gaugeview
