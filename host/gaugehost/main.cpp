// gaugehost: one gauge of a module run through the panel host emulator from the command
// line; see --help.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "error.h"
#include "host.h"
#include "options.h"
#include "png.h"
#include "report.h"

namespace {

using namespace gaugehost;

// Returns the code it was given, so a caller can report and leave in one statement. Messages go to
// stderr, which keeps stdout for the help text and the JSON report.
int fail(ExitCode code, const std::string& message) {
    std::fprintf(stderr, "gaugehost: %s\n", message.c_str());
    return code;
}

void set_tokens(panelhost::TokenStore& store, const std::vector<TokenOption>& tokens) {
    for (const TokenOption& token : tokens) {
        if (!token.raw) {
            store.set(token.token, token.number);
            continue;
        }
        std::array<std::uint8_t, 8> bytes;
        // Stores the low byte first, so 3FF0000000000000 becomes six zero bytes, then F0, then 3F,
        // the little-endian layout of the float 1.0.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(token.bytes >> (8 * i));
        store.set_raw(token.token, bytes);
    }
}

// The two try blocks separate the exit codes: a HostError while loading or opening is a bad
// module, and one after that is a failed run. The host owns the module and the gauge, and the
// pointers here merely borrow them.
int run(const Options& options) {
    panelhost::Host host;
    panelhost::Module* module = nullptr;
    panelhost::Gauge* gauge = nullptr;
    try {
        module = &host.load(options.module_path);
        if (module->gauges().empty()) return fail(exit_bad_module, options.module_path + ": lists no gauge");
        const GAUGEHDR& first = *module->gauges().front();
        gauge = &host.open(*module, options.gauge_name.value_or(first.gauge_name ? first.gauge_name : ""));
    } catch (const panelhost::HostError& error) {
        return fail(exit_bad_module, error.what());
    }

    Report report(*gauge);
    try {
        gauge->set_scale(options.scale);
        gauge->set_night(options.night);
        if (options.electrics_failed) host.failures().fail(FailureSystem::panel_electrics);
        set_tokens(host.tokens(), options.tokens);

        gauge->install();
        gauge->initialize();
        for (int i = 0; i < options.updates; ++i) gauge->update();
        for (const MouseStep& action : options.mouse_actions) {
            const PIXPOINT point{action.point.x, action.point.y};
            report.mouse_action(action.kind, point,
                                action.kind == MouseStep::click ? gauge->click(point) : gauge->drag(point));
        }
        if (options.hover) {
            const PIXPOINT point{options.hover->x, options.hover->y};
            report.hover(point, gauge->hover(point));
        }
        gauge->draw();
        if (options.png_path) panelhost::write_png(*options.png_path, gauge->picture());
        // Has to come before kill and unload, while the gauge is still installed.
        report.installed_gauge();
        gauge->kill();
        // unload destroys the gauge and the module, so neither pointer may be used after this
        // line. The journal belongs to the host and can still be read.
        report.left_allocated(host.unload(*module));
    } catch (const panelhost::HostError& error) {
        return fail(exit_run_failed, error.what());
    }
    // Printed after the whole run has succeeded, so a run that threw leaves no partial report on
    // stdout.
    if (options.json) std::fputs(report.finish(host.journal()).c_str(), stdout);
    return exit_ok;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = parse_options(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        return fail(exit_bad_arguments, error.what());
    }
    // Parsing has already finished, so a bad argument given beside --help still ends with the bad
    // arguments code.
    if (options.help) {
        std::fputs(help_text, stdout);
        return exit_ok;
    }
    return run(options);
}
