// The panel host: the simulator's side of every loaded module and open gauge. It holds what
// the gauges share (token values, failed systems, the journal) and checks at close that
// nothing is left allocated for a gauge.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/failures.h"
#include "gauge.h"
#include "base/journal.h"
#include "load/module.h"
#include "base/token_store.h"

namespace panelhost {

class Host {
  public:
    Host() = default;
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Loads a module with the host's services table and calls its init routine. Throws
    // HostError (see Module).
    Module& load(const std::filesystem::path& path);
    // Opens a gauge of a loaded module by its name and calls its query routine. Throws
    // HostError for an unknown name, records reached from its header that lie outside the
    // module (see checked_root), or a query that failed.
    Gauge& open(Module& module, std::string_view gauge_name);
    // Opens the gauge of this header, which the caller vouches for, and calls its query
    // routine.
    // Throws HostError for a gauge open already or a query that failed.
    Gauge& open(Module& module, GAUGEHDR& header);
    // Loads the module and opens the gauge.
    Gauge& open(const std::filesystem::path& path, std::string_view gauge_name);

    // Closes the gauge, releasing whatever the host still held for it, and returns what
    // that was: empty when the gauge was killed after its install.
    std::vector<std::string> close(Gauge& gauge);
    // Closes the module's open gauges, calls its deinit routine and unloads it; returns
    // what the host still held for those gauges, each item prefixed with the gauge's name.
    std::vector<std::string> unload(Module& module);

    TokenStore& tokens() { return tokens_; }
    const TokenStore& tokens() const { return tokens_; }
    Failures& failures() { return failures_; }
    Journal& journal() { return journal_; }
    const Journal& journal() const { return journal_; }

  private:
    TokenStore tokens_;
    Failures failures_;
    Journal journal_;
    std::vector<std::unique_ptr<Module>> modules_;
    std::vector<std::unique_ptr<Gauge>> gauges_;  // served while open; closed before their modules unload
};

}  // namespace panelhost
