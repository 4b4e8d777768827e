/*
 * Loading, opening, installing and finding the functions run in that order, each needing the one
 * before; destruction kills the gauge first, while its module is still loaded.
 */
#include "installed_gauge.h"

#include "built_modules.h"

namespace reliability {

namespace {
const char* first_gauge_name(const panelhost::Module& module) { return module.gauges().at(0)->gauge_name; }
}  // namespace

// The initialisers follow the members' declaration order, so host_ exists before it loads
// anything.
InstalledGauge::InstalledGauge(const std::filesystem::path& module_path)
    : module_name_(reliability::module_name(module_path)),
      module_(host_.load(module_path)),
      gauge_(host_.open(module_, first_gauge_name(module_))) {
    gauge_.install();
    functions_ = gaugetest::find_gauge_functions(gauge_.root(), gauge_.mouse().list());
}

InstalledGauge::~InstalledGauge() {
    gauge_.kill();
    host_.unload(module_);
}

}  // namespace reliability
