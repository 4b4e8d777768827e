// Loading a gauge module: the library, its two exported records, the gauge headers its
// Linkage lists, the host's services table stored into its ImportTable, and its init and
// deinit routines.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "host_records.h"
#include "load/module_image.h"

namespace panelhost {

class Journal;

class Module {
  public:
    // Loads the library, checks its records, stores `services` into its ImportTable and
    // calls its init routine. Throws HostError for a missing file, a file that is not a
    // 32-bit DLL, a library without Linkage or ImportTable, a wrong module id, or records
    // (the gauge list, each gauge header and its name) outside the library's sections or of
    // another header version.
    Module(const std::filesystem::path& path, PANELS& services, Journal& journal);
    // Calls the deinit routine and unloads the library.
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

    // The table every later service call of the module goes to.
    void use_services(PANELS& services);

  private:
    std::filesystem::path path_;
    void* handle_ = nullptr;
    ModuleImage image_;
    GAUGESLINKAGE* linkage_ = nullptr;
    GAUGESIMPORT* import_table_ = nullptr;
    IMPORT_ENTRY* services_entry_ = nullptr;
    std::vector<GAUGEHDR*> gauges_;
    Journal& journal_;
};

}  // namespace panelhost
