// gaugehost: one gauge of a module run through the panel host emulator from the command
// line; see --help.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "error.h"
#include "facts/fact_tree.h"
#include "host.h"
#include "module_facts.h"
#include "options.h"
#include "panel.h"
#include "draw/png.h"
#include "report.h"

namespace {

using namespace gaugehost;
using panelhost::JsonWriter;

// The gauge that --gauge names, or the module's first; null, with the error printed, when the
// module cannot be loaded or has no such gauge.
panelhost::Gauge* open_gauge(panelhost::Host& host, const Options& options) {
    try {
        panelhost::Module& module = host.load(options.module_path);
        if (module.gauges().empty()) throw panelhost::HostError(options.module_path + ": lists no gauge");
        const GAUGEHDR& first = *module.gauges().front();
        return &host.open(module, options.gauge_name.value_or(first.gauge_name ? first.gauge_name : ""));
    } catch (const panelhost::HostError& error) {
        fail(exit_bad_module, error.what());
        return nullptr;
    }
}

int run(const Options& options) {
    panelhost::Host host;
    panelhost::Gauge* gauge = open_gauge(host, options);
    if (!gauge) return exit_bad_module;
    panelhost::Module* module = &gauge->module();

    Report report(*gauge);
    try {
        gauge->set_scale(options.scale);
        gauge->set_night(options.night);
        if (options.electrics_failed) host.failures().fail(FailureSystem::panel_electrics);
        set_tokens(host.tokens(), options.tokens);

        gauge->install();
        gauge->initialize();
        // Each frame updates, then generates with the frame's number as the phase.
        for (int i = 0; i < options.updates; ++i) {
            gauge->update();
            gauge->generate(static_cast<std::uint32_t>(i));
        }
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
        report.installed_gauge();
        gauge->kill();
        report.left_allocated(host.unload(*module));
    } catch (const panelhost::HostError& error) {
        return fail(exit_run_failed, error.what());
    }
    if (options.json) std::fputs(report.finish(host.journal()).c_str(), stdout);
    return exit_ok;
}

void print(const Fact& facts, bool json) {
    if (!json) {
        std::fputs(facts.text().c_str(), stdout);
        return;
    }
    JsonWriter writer;
    facts.write_json(writer);
    std::fputs(writer.text().c_str(), stdout);
}

int dump(const Options& options) {
    Fact facts = Fact::record();
    facts.add("module", options.module_path);
    try {
        Fact file = binary_facts(options.module_path);
        if (options.json) facts.add("file", std::move(file));
    } catch (const std::runtime_error& error) {
        return fail(exit_bad_module, options.module_path + ": not a gauge module: " + error.what());
    }
    panelhost::Host host;
    panelhost::Gauge* gauge = open_gauge(host, options);
    if (!gauge) return exit_bad_module;
    try {
        facts.add("gauge", gauge_records(*gauge));
        host.unload(gauge->module());
    } catch (const panelhost::HostError& error) {
        return fail(exit_run_failed, error.what());
    }
    print(facts, options.json);
    return exit_ok;
}

int extract(const Options& options) {
    std::vector<panelhost::Resource> resources;
    try {
        resources = panelhost::PeFile::read(options.module_path).resources();
    } catch (const std::runtime_error& error) {
        return fail(exit_bad_module, options.module_path + ": not a gauge module: " + error.what());
    }
    std::error_code made;
    std::filesystem::create_directories(options.folder, made);
    for (const panelhost::Resource& resource : resources) {
        if (resource.type != panelhost::rt_bitmap || !resource.type_name.empty() || !resource.name.empty()) continue;
        const std::filesystem::path path = std::filesystem::path(options.folder) / (std::to_string(resource.id) + ".bmp");
        try {
            const std::vector<std::uint8_t> bytes = bmp_file(resource.data);
            std::ofstream file(path, std::ios::binary);
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!file.flush()) return fail(exit_run_failed, path.string() + ": cannot write");
        } catch (const panelhost::HostError& error) {
            return fail(exit_bad_module, options.module_path + ": bitmap " + std::to_string(resource.id) + ": " + error.what());
        }
        std::printf("%s\n", path.string().c_str());
    }
    return exit_ok;
}

int list(const Options& options) {
    std::error_code error;
    if (!std::filesystem::is_directory(options.folder, error)) return fail(exit_bad_arguments, options.folder + ": not a folder");
    print(folder_listing(options.folder), options.json);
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
    if (options.help) {
        std::fputs(help_text, stdout);
        return exit_ok;
    }
    switch (options.mode) {
        case Mode::run: return run(options);
        case Mode::dump: return dump(options);
        case Mode::extract: return extract(options);
        case Mode::list: return list(options);
        case Mode::panel: return compose_panel(options);
    }
    return exit_bad_arguments;
}
