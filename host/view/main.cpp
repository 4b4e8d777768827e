// gaugeview: gauges live in a window, with the pointer, keys and menus of a designer's
// viewer; see --help.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/watchdog.h"
#include "panel/listed_module.h"
#include "view_options.h"
#include "window.h"

namespace {

using namespace gaugeview;

// Prints "gaugeview: MESSAGE" as the one line of an error and returns the exit code.
int fail(const std::string& message) {
    std::fprintf(stderr, "gaugeview: %s\n", message.c_str());
    return 1;
}

int run_window(const ViewOptions& options) {
    panelhost::set_module_time_limit(options.module_time_limit);
    ViewerWindow window({.measure_frame_cost = options.frame_cost,
                         .gauges_folder = options.request ? options.request->gauges_folder : std::nullopt});
    // Within range: the options refuse any other.
    window.viewer().set_scale(options.scale.value_or(smallest_scale));
    window.viewer().set_start(options.start);
    window.viewer().set_night(options.night);
    window.viewer().set_electrics_failed(options.electrics_failed);
    if (options.request) {
        window.open(*options.request);
    } else if (!window.open_with_dialog()) {
        return 0;
    }
    // A file opened later with Ctrl+O keeps the scale the window has by then.
    if (!options.scale) window.scale_to_screen();
    window.show(SW_SHOWDEFAULT);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (options.frame_cost) {
        std::puts(window.frame_cost().summary(1000.0 / window.viewer().rate_per_second()).c_str());
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    ViewOptions options;
    try {
        options = parse_view_options(panelhost::utf8_arguments(argc, argv));
    } catch (const UsageError& error) {
        return fail(error.what());
    }
    if (options.help) {
        std::fputs(view_help_text, stdout);
        return 0;
    }
    if (options.version) {
        std::puts("gaugeview " GAUGEVIEW_VERSION);
        return 0;
    }
    for (const std::string& warning : options.warnings) std::fprintf(stderr, "gaugeview: warning: %s\n", warning.c_str());
    if (options.list_module) return gaugehost::print_listed_module(*options.list_module);
    try {
        return run_window(options);
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}
