// A built module loaded through the panel host, its one gauge opened and installed, for
// direct calls of the gauge's own functions through the pointers in its records; killed and
// unloaded when it goes.
#pragma once

#include <filesystem>
#include <string>

#include "gauge_functions.h"
#include "host.h"

namespace reliability {

class InstalledGauge {
  public:
    explicit InstalledGauge(const std::filesystem::path& module_path);
    ~InstalledGauge();
    InstalledGauge(const InstalledGauge&) = delete;
    InstalledGauge& operator=(const InstalledGauge&) = delete;

    const std::string& module_name() const { return module_name_; }
    panelhost::Module& module() { return module_; }
    panelhost::Gauge& gauge() { return gauge_; }
    // The root element, which every gauge has as a static image.
    ELEMENT_STATIC_IMAGE& root() { return reinterpret_cast<ELEMENT_STATIC_IMAGE&>(gauge_.root()); }
    const gaugetest::GaugeFunctions& functions() const { return functions_; }

  private:
    std::string module_name_;
    panelhost::Host host_;
    panelhost::Module& module_;
    panelhost::Gauge& gauge_;
    gaugetest::GaugeFunctions functions_;
};

// For the length of a scope a field of a module's records holds the test's value; the host's
// own is put back after.
template <class Field>
class Replaced {
  public:
    Replaced(Field& field, Field value) : field_(field), saved_(field) { field_ = value; }
    ~Replaced() { field_ = saved_; }
    Replaced(const Replaced&) = delete;
    Replaced& operator=(const Replaced&) = delete;

  private:
    Field& field_;
    Field saved_;
};

}  // namespace reliability
