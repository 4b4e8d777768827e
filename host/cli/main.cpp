// gaugehost: gauges run through the panel host emulator from the command line, one alone or
// a panel window of them, and modules inspected; see --help.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "batch.h"
#include "base/command_line.h"
#include "base/utf8_path.h"
#include "draw/output_file.h"
#include "base/error.h"
#include "facts/shapes.h"
#include "gauge_run.h"
#include "panel/listed_module.h"
#include "load/dib.h"
#include "base/module_call.h"
#include "base/run_messages.h"
#include "base/watchdog.h"
#include "module_facts.h"
#include "options.h"
#include "overwritten_inputs.h"
#include "panel/panel.h"
#include "panel_check.h"
#include "panel_draw.h"
#include "panel_edits.h"
#include "report.h"
#include "standard_output.h"
#include "window_listing.h"
#include "panel/typed_path.h"
#include "run/run_plan.h"
#include "base/text_format.h"

namespace {

using namespace gaugehost;
using panelhost::utf8_path;
using panelhost::utf8_text;

// Opens the gauge that --gauge names, or the module's first, as a panel of one gauge at
// (0, 0); returns where it came from, or none with the error printed.
std::optional<std::vector<GaugeOrigin>> open_gauge(panelhost::Session& session, const Options& options) {
    try {
        session.open({.module = utf8_path(options.module_path), .gauge = options.gauge_name, .scale = options.scale});
    } catch (const panelhost::ModuleFault& fault) {
        print_output(stopped(fault.what(), options.json));
        return std::nullopt;
    } catch (const panelhost::HostError& error) {
        fail(exit_bad_module, error.what());
        return std::nullopt;
    }
    return std::vector<GaugeOrigin>{{.module = utf8_path(options.module_path), .line = std::nullopt}};
}

int run_gauge(const Options& options) {
    panelhost::Session session({}, kept_for_report(options.json));
    const auto origins = open_gauge(session, options);
    if (!origins) return panelhost::module_faulted() ? exit_run_failed : exit_bad_module;
    Report report(session, std::nullopt, std::nullopt, OpenedWindow{.origins = *origins}, options.json);
    const RunOutput output = run_gauges(session, options.run, options.json, report);
    if (output.completed) warn_unread_tokens(options.run, output.tokens_read);
    print_output(output);
    return output.exit_code;
}

int run_panel(const Options& options, const std::vector<RunFile>& inputs) {
    switch (options.panel_task) {
        case PanelTask::draw: return draw_panel(options, inputs);
        case PanelTask::list_windows: return list_windows(options);
        case PanelTask::check: return check_panel(options);
        case PanelTask::edit: return edit_panel(options);
    }
    return exit_bad_arguments;
}

int dump(const Options& options) {
    Fact facts = panelhost::output_root();
    facts.add("module", utf8_text(utf8_path(options.module_path).stem()));
    facts.add("path", options.module_path);
    try {
        Fact file = binary_facts(utf8_path(options.module_path));
        if (options.json) facts.add("file", std::move(file));
    } catch (const panelhost::HostError& error) {
        return fail(exit_bad_module, panelhost::not_a_gauge_module(options.module_path, error.what()));
    }
    panelhost::Session session;
    if (!open_gauge(session, options)) return panelhost::module_faulted() ? exit_run_failed : exit_bad_module;
    try {
        panelhost::Gauge& gauge = *session.gauges().front().gauge;
        facts.add("gauge", gauge.name());
        facts.add("records", gauge_records(gauge));
        session.unload();
    } catch (const panelhost::HostError& error) {
        return fail(exit_run_failed, error.what());
    }
    if (panelhost::module_faulted()) {
        print_output(stopped(panelhost::module_failure(), options.json));
        return exit_run_failed;
    }
    print_facts(facts, options.json);
    return exit_ok;
}

int extract(const Options& options, const std::vector<RunFile>& inputs) {
    std::vector<panelhost::Resource> resources;
    try {
        resources = panelhost::PeFile::read(utf8_path(options.module_path)).resources();
    } catch (const panelhost::HostError& error) {
        return fail(exit_bad_module, panelhost::not_a_gauge_module(options.module_path, error.what()));
    }
    // Every bitmap is read as drawing reads it, and every file it goes to is free, before
    // any is written: a module refused part way leaves no files behind.
    std::vector<std::pair<std::filesystem::path, std::vector<std::uint8_t>>> files;
    for (const panelhost::Resource& resource : resources) {
        if (resource.type != panelhost::rt_bitmap || !resource.type_name.empty() || !resource.name.empty()) continue;
        const std::filesystem::path path = file_in(utf8_path(options.folder), std::to_string(resource.id) + ".bmp");
        try {
            panelhost::decode_dib(resource.data);
            files.emplace_back(path, bmp_file(resource.data));
        } catch (const panelhost::HostError& error) {
            return fail(exit_bad_module, options.module_path + ": bitmap " + std::to_string(resource.id) + ": " + error.what());
        }
        std::error_code error;
        if (!options.force && std::filesystem::exists(path, error)) {
            return fail(exit_bad_arguments, utf8_text(path) + ": there already (--force replaces it)");
        }
    }
    std::vector<RunFile> outputs;
    for (const auto& file : files) outputs.push_back({.role = "--extract", .path = utf8_text(file.first)});
    if (const auto refused = overwrite_refused(inputs, outputs)) return fail(exit_bad_arguments, *refused);
    std::error_code made;
    std::filesystem::create_directories(utf8_path(options.folder), made);
    for (const auto& [path, bytes] : files) {
        try {
            panelhost::write_output_file(path, bytes, "bitmap file");
        } catch (const panelhost::HostError& error) {
            return fail(exit_run_failed, error.what());
        }
        std::printf("%s\n", utf8_text(path).c_str());
    }
    return exit_ok;
}

int list(const Options& options) {
    std::error_code error;
    const std::filesystem::path folder = utf8_path(options.folder);
    if (!std::filesystem::is_directory(folder, error)) return fail(exit_bad_arguments, options.folder + ": not a folder");
    print_facts(folder_listing(folder), options.json);
    return exit_ok;
}

int run_options(const Options& options, const std::vector<RunFile>& read_beside);

// The mode the command line asks for, its scenario read; `inputs`: every file the run reads
// that its options name, and those it is run beside (a batch's file).
int run_mode(const Options& options, const std::vector<RunFile>& inputs) {
    switch (options.mode) {
        case Mode::run: return run_gauge(options);
        case Mode::dump: return dump(options);
        case Mode::extract: return extract(options, inputs);
        case Mode::list: return list(options);
        case Mode::list_module: return print_listed_module(utf8_path(options.module_path));
        case Mode::panel: return run_panel(options, inputs);
        case Mode::batch:
            return run_batch(options.batch_path, [&](const Options& line) {
                return run_options(line, {{.role = "the batch file", .path = options.batch_path}});
            });
    }
    return exit_bad_arguments;
}

// What the parsed command line asks for; a batch runs each of its lines through this too,
// its file among those the line's run reads.
int run_options(const Options& options, const std::vector<RunFile>& read_beside) {
    if (options.help) {
        std::fputs(help_text().c_str(), stdout);
        return exit_ok;
    }
    if (options.version) {
        std::puts("gaugehost " GAUGEHOST_VERSION);
        return exit_ok;
    }
    for (const std::string& warning : options.warnings) warn(warning);
    panelhost::set_module_time_limit(options.module_time_limit);
    // Where module code leaves no way on: the same words as a failure the run comes back
    // from, and the process ends.
    panelhost::on_last_words(
        [json = options.json](const std::string& failure) { print_output(stopped(failure, json)); }, exit_run_failed);
    Options with_scenario = options;
    try {
        if (options.scenario_path) {
            with_scenario.run.scenario = panelhost::read_scenario(utf8_path(*options.scenario_path));
        }
        if (panelhost::timed(with_scenario.run)) panelhost::timed_frames(with_scenario.run);
    } catch (const panelhost::HostError& error) {
        // A scenario that cannot be read, or a run too long for the clock.
        return fail(exit_bad_arguments, error.what());
    }
    std::vector<RunFile> inputs = named_inputs(options);
    inputs.insert(inputs.end(), read_beside.begin(), read_beside.end());
    if (const auto refused = overwrite_refused(inputs, named_outputs(options.run))) {
        return fail(exit_bad_arguments, *refused);
    }
    return run_mode(with_scenario, inputs);
}

int run_command(int argc, wchar_t** argv) {
    Options options;
    try {
        options = parse_options(panelhost::utf8_arguments(argc, argv));
    } catch (const UsageError& error) {
        return fail(exit_bad_arguments, error.what());
    }
    return run_options(options, {});
}

}  // namespace

// A fault outside any call into a module is the host's own: one line and exit 3, never
// the system's crash dialog or debugger.
LONG WINAPI on_unhandled_fault(EXCEPTION_POINTERS* exception) {
    std::fprintf(stderr, "gaugehost: fault %s at %s\n", panelhost::hex(exception->ExceptionRecord->ExceptionCode).c_str(),
                 panelhost::hex(reinterpret_cast<std::uintptr_t>(exception->ExceptionRecord->ExceptionAddress)).c_str());
    std::fflush(stdout);
    ExitProcess(exit_run_failed);
}

int wmain(int argc, wchar_t** argv) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(on_unhandled_fault);
    panelhost::on_warning([](const std::string& message) { warn(message); });
    // What else is thrown is no error of the input's that a command names: the machine's
    // (out of memory) or ours. It ends the run with one line, never with terminate.
    try {
        const int code = run_command(argc, argv);
        return code == exit_ok ? flush_standard_output() : code;
    } catch (const std::bad_alloc&) {
        return fail(exit_run_failed, "out of memory");
    } catch (const std::exception& error) {
        return fail(exit_run_failed, error.what());
    }
}
