// What the gaugeview command line asks for, read from its arguments.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "viewer.h"

namespace gaugeview {

struct ViewOptions {
    std::optional<ViewRequest> request;  // none: the open dialog asks
    int scale = smallest_scale;
    bool frame_cost = false;  // print the frames' cost when the window closes
    bool help = false;
    bool version = false;
};

// A bad argument: its message is the one line the program prints.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

ViewOptions parse_view_options(const std::vector<std::string>& arguments);

extern const char* const view_help_text;

}  // namespace gaugeview
