// What a session does with a gauge whose call into its module throws HostError: pass the
// error on and stop, as a run does, or close that gauge (every gauge, for a ModuleFault,
// after which no module code runs), keep its error and its place, and run the others on, as
// a live view does. The gauges closed, and those that could not be opened, are listed with
// what their marks show.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/module_call.h"
#include "host.h"

namespace panelhost {

// A gauge open in a session's window.
struct PlacedGauge {
    Gauge* gauge;
    PIXPOINT position;  // top-left corner in panel pixels
};

// A gauge closed for misusing the host, or not opened: where it stood and its error.
struct ClosedGauge {
    std::string gauge;  // its name, which its mark writes
    PIXPOINT position;  // its top-left corner in panel pixels
    PIXPOINT size_px;   // as drawn, or as it would have been drawn; 0 x 0 when unknown
    std::string error;
};

// Pass a misusing gauge's error on and stop, or close the gauge and run the others on.
enum class OnMisuse { stop, close_gauge };

// The modules a session loaded, each once, by the path it was loaded from.
using LoadedModules = std::map<std::filesystem::path, Module*>;

class MisusePolicy {
  public:
    // The policy of a session that loaded `modules` into `host` and placed `placed`: a gauge
    // closed leaves `placed`, and its module leaves `modules` once no gauge of it is open.
    MisusePolicy(Host& host, LoadedModules& modules, std::vector<PlacedGauge>& placed)
        : host_(host), modules_(modules), placed_(placed) {}

    void set(OnMisuse on_misuse) { on_misuse_ = on_misuse; }

    // Runs a call into the gauge placed at `index`; where misusing gauges are closed, closes
    // it (every gauge, for a ModuleFault), its kill routine run first where
    // `kill_when_closed`, and returns false when the call throws.
    template <class Call>
    bool guarded(std::size_t index, Call&& call, bool kill_when_closed = true) {
        if (on_misuse_ == OnMisuse::stop) {
            call();
            return true;
        }
        try {
            call();
            return true;
        } catch (const ModuleFault& fault) {
            close_all(fault.what());
        } catch (const HostError& error) {
            close_gauge(index, error.what(), kill_when_closed);
        }
        return false;
    }

    // Closes every open gauge with this error, as a ModuleFault does: no module code runs
    // for them again, and each is listed with its place.
    void close_all(const std::string& error);
    // Lists a gauge that could not be opened as a closed one.
    void mark_unopened(ClosedGauge unopened) { closed_.push_back(std::move(unopened)); }
    // In the order closed.
    const std::vector<ClosedGauge>& closed() const { return closed_; }

  private:
    // Kills the gauge where it can, closes it and unloads its module once no gauge of it is
    // open; it goes to the closed list with its error.
    void close_gauge(std::size_t index, const std::string& error, bool kill);

    Host& host_;
    LoadedModules& modules_;
    std::vector<PlacedGauge>& placed_;
    OnMisuse on_misuse_ = OnMisuse::stop;
    std::vector<ClosedGauge> closed_;
};

}  // namespace panelhost
