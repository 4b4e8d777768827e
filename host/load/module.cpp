/*
 * Takes a gauge library from its path to a checked and initialised module, and out of the process
 * again. The constructor loads it, checks that its records lie inside the image before reading
 * them, redirects its exits, stores a read-only services table in its ImportTable and then runs
 * its init routine. DllMain, init and deinit run inside call_module, which ties what goes wrong in
 * them to a named call. Both the destructor and a constructor that fails after the load leave
 * through release, which keeps the library mapped once a module has faulted.
 */
#include "load/module.h"
#include "base/utf8_path.h"

#include <windows.h>

#include <optional>

#include "base/error.h"
#include "base/module_call.h"
#include "base/run_messages.h"
#include "base/stdcall_call.h"
#include "base/text_format.h"
#include "load/exit_imports.h"
#include "load/thread_census.h"
#include "pe/pe_file.h"

namespace panelhost {

namespace {

std::string system_message(DWORD error) {
    char text[256] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                  0, text, sizeof text, nullptr);
    // System messages end in a full stop and a line break, which would split the host's own
    // sentence: "Access is denied.\r\n" for error 5 becomes "Access is denied (error 5)".
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == '.')) {
        text[--length] = '\0';
    }
    return length > 0 ? std::string(text) + " (error " + std::to_string(error) + ")"
                      : "error " + std::to_string(error);
}

bool is_dll(HMODULE module) {
    const auto base = reinterpret_cast<const std::byte*>(module);
    const auto& dos = *reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    return reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos.e_lfanew)->FileHeader.Characteristics & IMAGE_FILE_DLL;
}

// What the loader would not refuse by itself, refused before it maps the file: a base
// relocation table cut short, by which the loader would move the image from half a table.
// A file that is no whole PE file is the loader's to refuse.
void check_before_loading(const std::filesystem::path& path, const std::string& name) {
    std::optional<PeFile> file;
    try {
        file.emplace(PeFile::read(path));
        // The bytes are not used; the call is made for the error it throws when a section's bytes
        // cannot be had from the file. Such a file goes to the loader unchecked, and load_library
        // words its refusal.
        for (const Section& section : file->sections()) file->bytes_at(section.rva, section.file_size);
    } catch (const HostError&) {
        return;
    }
    try {
        // This stands in a try of its own because its error must reach the caller, while one from
        // reading the file above is swallowed.
        file->check_base_relocations();
    } catch (const HostError& error) {
        throw HostError(name + ": relocation table: " + error.what());
    }
}

HMODULE load_library(const std::filesystem::path& path, const std::string& name, Journal& journal) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) throw HostError(name + ": no such file");
    check_before_loading(path, name);
    // A "\\?\" path names the file as given, which absolute() would take apart.
    const std::filesystem::path full_path =
        path.native().starts_with(LR"(\\?\)") ? path : std::filesystem::absolute(path, error).make_preferred();
    // A file that is no library must give an error here, not a dialog box.
    DWORD old_mode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &old_mode);
    DWORD load_error = 0;
    HMODULE module = call_module(
        journal, name + " DllMain at load",
        [&] {
            HMODULE loaded = LoadLibraryW(full_path.wstring().c_str());
            // The error code is taken inside the call, straight after LoadLibraryW, since the work
            // of leaving call_module could overwrite the thread's last error.
            load_error = GetLastError();
            return loaded;
        },
        CallKind::loader);
    SetThreadErrorMode(old_mode, nullptr);
    if (module) return module;
    if (load_error == ERROR_BAD_EXE_FORMAT) throw HostError(name + ": not a 32-bit Windows DLL");
    throw HostError(name + ": cannot load: " + system_message(load_error));
}

// `writable`: the host stores into the record.
template <class Record>
Record* exported(HMODULE module, const ModuleImage& image, const char* export_name, const std::string& name,
                 bool writable) {
    // The cast trusts the export's name alone for its type; the check below proves only that a
    // whole Record fits in one section with the access asked for.
    auto record = reinterpret_cast<Record*>(GetProcAddress(module, export_name));
    if (!record) throw HostError(name + ": exports no " + export_name);
    if (!image.holds_record(record, writable)) {
        throw HostError(name + ": " + export_name + " lies outside the library's " +
                        (writable ? "writable" : "readable") + " sections");
    }
    return record;
}

// The gauge header Linkage lists at `index`: whole, of the one version the host reads, and
// its name a string inside the library.
void check_gauge_header(const ModuleImage& image, const GAUGEHDR* header, std::size_t index, const std::string& name) {
    // Messages count from one, so the header at index 0 is told as "gauge header 1".
    const std::string where = name + ": gauge header " + std::to_string(index + 1);
    // The order matters: the version may be read only once the whole header is known to be
    // readable, and the name pointer means something only in a header of the expected version.
    if (!image.holds_record(header)) throw HostError(where + " lies outside the library's readable sections");
    if (header->gauge_header_version != gauge_header_version) {
        throw HostError(where + ": version " + std::to_string(header->gauge_header_version) + ", expected " +
                        std::to_string(gauge_header_version));
    }
    // A null gauge_name is accepted here, and find_gauge allows for it.
    if (header->gauge_name && !image.holds_string(header->gauge_name)) {
        throw HostError(where + ": gauge_name does not end inside the library's readable sections");
    }
}

}  // namespace

Module::Module(const std::filesystem::path& path, const PANELS& services, Journal& journal)
    : path_(path), journal_(journal) {
    const std::string name = panelhost::utf8_text(path);
    HMODULE module = load_library(path, name, journal_);
    handle_ = module;
    // A constructor that throws gets no destructor call, so from here on every failure has to
    // unload the library through the handler below.
    try {
        image_ = ModuleImage::of(module);
        // LoadLibraryW also maps programs, so the DLL flag in the file header is tested
        // separately.
        if (!is_dll(module)) throw HostError(name + ": a program, not a DLL");
        const ModuleImage& image = image_;
        linkage_ = exported<GAUGESLINKAGE>(module, image, "Linkage", name, false);
        // Checked as writable, since the host stores its services table into one of its entries.
        import_table_ = exported<GAUGESIMPORT>(module, image, "ImportTable", name, true);
        if (linkage_->module_id != module_id) {
            throw HostError(name + ": module id " + hex(linkage_->module_id) + ", expected " + hex(module_id));
        }

        // Each entry is checked before it is read, so a table without its zero entry stops at the
        // end of its section instead of running past it. The first entry with the services id
        // wins, and checking it as writable is what allows use_services to store into it later.
        for (auto entry = &import_table_->services; image.holds_record(entry, true); ++entry) {
            if (entry->table_id == 0 && entry->table == nullptr) break;
            if (entry->table_id == panels_table_id) {
                services_entry_ = entry;
                break;
            }
        }
        if (!services_entry_) {
            throw HostError(name + ": ImportTable has no entry for the services table (" + hex(panels_table_id) + ")");
        }

        GAUGEHDR* const* list = linkage_->gauge_list;
        // This walks to the null end once with checks, which lets the loop below follow the list
        // without testing each pointer's place again. The headers the list points to are still
        // checked one by one.
        if (!image.holds_list(list, [](const GAUGEHDR* entry) { return entry == nullptr; })) {
            throw HostError(name + ": Linkage.gauge_list does not end inside the library's readable sections");
        }
        for (; *list; ++list) {
            check_gauge_header(image, *list, gauges_.size(), name);
            gauges_.push_back(*list);
        }

        // Everything from here to module_init has to be in place before init runs, as init may
        // already try to exit or call a service. The image is registered and its table stored for
        // the same reason.
        hold_back_exits(module);
        services_ = std::make_unique<ServicesPage>(services);
        loaded_ = {.name = name, .image = image.extent(), .code = image.code(), .services = services_->range()};
        add_loaded_module(loaded_);
        use_services(services_->table());
        if (linkage_->module_init) {
            call_module(journal_, name + " module init", [this] { call_stdcall(linkage_->module_init); });
        }
    } catch (...) {
        release();
        throw;
    }
}

Module::~Module() {
    try {
        // A module that faulted runs no more of its code.
        if (linkage_->module_deinit && !module_faulted()) {
            call_module(journal_, panelhost::utf8_text(path_) + " module deinit", [this] { call_stdcall(linkage_->module_deinit); });
        }
    } catch (const ModuleFault&) {
        // Told as the run's failure (module_failure).
    } catch (const HostError& error) {
        warn(error.what());
    }
    release();
}

void Module::release() {
    // The constructor's handler may come here before loaded_ was filled in or registered.
    remove_loaded_module(loaded_);
    if (module_faulted()) {
        // Its code may yet run on a thread of its own, reading its table.
        (void)services_.release();
        return;
    }
    // Threads are ended before FreeLibrary, while the code they run is still mapped.
    if (const std::size_t ended = end_threads_left(image_.extent())) {
        warn(panelhost::utf8_text(path_) + ": left " + counted(ended, "thread") + " running at unload; the host ended " +
             (ended == 1 ? "it" : "them"));
    }
    try {
        // services_ is destroyed only after release returns, so DllMain can still read the
        // services table while the library unloads.
        call_module(
            journal_, panelhost::utf8_text(path_) + " DllMain at unload", [this] { FreeLibrary(static_cast<HMODULE>(handle_)); },
            CallKind::loader);
    } catch (const HostError& error) {
        warn(error.what());
    }
}

GAUGEHDR& Module::find_gauge(std::string_view name) const {
    std::string names;
    for (GAUGEHDR* gauge : gauges_) {
        const char* gauge_name = gauge->gauge_name ? gauge->gauge_name : "";
        // With duplicate names the first in list order is returned. The names passed over are
        // gathered for the error, so a failed search of two gauges ends in "it has: A, B".
        if (name == gauge_name) return *gauge;
        names += names.empty() ? gauge_name : std::string(", ") + gauge_name;
    }
    throw HostError(panelhost::utf8_text(path_) + ": no gauge named \"" + std::string(name) + "\" (it has: " +
                    (names.empty() ? std::string("none") : names) + ")");
}

// The module's entry keeps this pointer and the table is not copied, so `services` must outlive
// every call the module makes through it.
void Module::use_services(PANELS& services) { services_entry_->table = &services; }

}  // namespace panelhost
