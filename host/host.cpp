/*
 * Owns the loaded modules and the open gauges. A gauge refers to its module, so it is always
 * withdrawn from the services and destroyed before that module is erased. Opening adds the gauge,
 * serves it and runs its query; a HostError on the way undoes those steps before it is passed on.
 */
#include "host.h"

#include <algorithm>

#include "base/error.h"
#include "gauge_records.h"
#include "services.h"

namespace panelhost {

Host::~Host() {
    for (const auto& gauge : gauges_) stop_serving(*gauge);
    gauges_.clear();
    modules_.clear();
}

Module& Host::load(const std::filesystem::path& path) {
    // When the Module constructor throws, nothing has been added to modules_.
    modules_.push_back(std::make_unique<Module>(path, services_table(), journal_));
    return *modules_.back();
}

Gauge& Host::open(Module& module, std::string_view gauge_name) {
    GAUGEHDR& header = module.find_gauge(gauge_name);
    checked_root(module, header);
    return open(module, header);
}

Gauge& Host::open(Module& module, GAUGEHDR& header) {
    gauges_.push_back(std::make_unique<Gauge>(module, header, journal_, tokens_, failures_));
    Gauge& gauge = *gauges_.back();
    try {
        // Served before the query, so that the services can already find the gauge if its routine
        // calls them.
        serve(gauge);
        // The panel system asks a gauge about itself as it opens it, before any install.
        gauge.query();
    } catch (const HostError&) {
        stop_serving(gauge);
        gauges_.pop_back();
        throw;
    }
    return gauge;
}

Gauge& Host::open(const std::filesystem::path& path, std::string_view gauge_name) {
    Module& module = load(path);
    try {
        return open(module, gauge_name);
    } catch (const HostError&) {
        // The module was loaded for this gauge alone, so it goes when the gauge cannot be opened.
        unload(module);
        throw;
    }
}

std::vector<std::string> Host::close(Gauge& gauge) {
    // Read before the erase below, which destroys the gauge and leaves the caller's reference
    // dangling.
    std::vector<std::string> held = gauge.held();
    stop_serving(gauge);
    std::erase_if(gauges_, [&](const auto& open) { return open.get() == &gauge; });
    return held;
}

std::vector<std::string> Host::unload(Module& module) {
    std::vector<std::string> held;
    // Gathered first because close erases from gauges_, which must not happen while a loop runs
    // over it.
    std::vector<Gauge*> of_module;
    for (const auto& gauge : gauges_) {
        if (&gauge->module() == &module) of_module.push_back(gauge.get());
    }
    for (Gauge* gauge : of_module) {
        // Copied before close destroys the gauge; an item then reads like "Altimeter: drawing".
        const std::string name = gauge->name();
        for (const std::string& item : close(*gauge)) held.push_back(name + ": " + item);
    }
    std::erase_if(modules_, [&](const auto& loaded) { return loaded.get() == &module; });
    return held;
}

}  // namespace panelhost
