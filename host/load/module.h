// Loading a gauge module: the library, its two exported records, the gauge headers its
// Linkage lists, its own read-only copy of the host's services table stored into its
// ImportTable, its imports of the process's end held back, and its init and deinit
// routines; at unload, the threads it left running ended.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "base/loaded_modules.h"
#include "host_records.h"
#include "load/module_image.h"
#include "load/services_page.h"

namespace panelhost {

class Journal;

class Module {
  public:
    // Loads the library, checks its records, stores a copy of `services` into its
    // ImportTable and calls its init routine. Throws HostError for a missing file, a file
    // that is not a 32-bit DLL, a library without Linkage or ImportTable, a wrong module id,
    // or records (the gauge list, each gauge header and its name) outside the library's
    // sections or of another header version; ModuleFault where its DllMain or init failed.
    Module(const std::filesystem::path& path, const PANELS& services, Journal& journal);
    // Calls the deinit routine, ends the threads the module left running and unloads the
    // library; what went wrong is told as a warning. A module that failed is left loaded:
    // none of its code runs again, its DllMain neither.
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The library's handle: also the resource-file handle its gauges install from.
    void* handle() const { return handle_; }
    const GAUGESLINKAGE& linkage() const { return *linkage_; }
    GAUGESLINKAGE& linkage() { return *linkage_; }
    const GAUGESIMPORT& import_table() const { return *import_table_; }
    GAUGESIMPORT& import_table() { return *import_table_; }

    // The headers of the gauge list, in order.
    const std::vector<GAUGEHDR*>& gauges() const { return gauges_; }
    // Throws HostError naming the gauges there are.
    GAUGEHDR& find_gauge(std::string_view name) const;

    // Where the host may read and write the module's records.
    const ModuleImage& image() const { return image_; }

    // The module's own copy of the services table, read-only.
    PANELS& services() const { return services_->table(); }
    // The table every later service call of the module goes to.
    void use_services(PANELS& services);

  private:
    // Ends the module's threads and frees the library, unless a module has failed.
    void release();

    std::filesystem::path path_;
    void* handle_ = nullptr;
    ModuleImage image_;
    GAUGESLINKAGE* linkage_ = nullptr;
    GAUGESIMPORT* import_table_ = nullptr;
    IMPORT_ENTRY* services_entry_ = nullptr;
    std::vector<GAUGEHDR*> gauges_;
    Journal& journal_;
    std::unique_ptr<ServicesPage> services_;
    LoadedModule loaded_;  // registered from its records' check to its unload
};

}  // namespace panelhost
