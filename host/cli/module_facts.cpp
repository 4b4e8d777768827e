/*
 * Builds the fact trees that describe a module: what its file holds, what its gauge's records say,
 * and which gauges a folder's files have. binary_facts reads the file alone and gauge_records
 * needs a gauge already opened, while folder_listing gets its gauges through list_module and never
 * opens one here. A bitmap that cannot be read, or a listed file that is no module, becomes a
 * field in the tree and the rest goes on. bmp_file stands apart and returns bytes for the caller
 * to write.
 */
#include "module_facts.h"
#include "base/utf8_path.h"

#include <algorithm>
#include <exception>

#include "base/error.h"
#include "facts/shapes.h"
#include "gauge_facts.h"
#include "panel/listed_module.h"
#include "load/dib.h"
#include "base/text_format.h"

namespace gaugehost {

namespace {

using panelhost::hex;

// A type named by a string is told by that name, whatever its number. Of the numbered types two
// have a word here, and the others come out as the number itself, so a reader of the JSON must
// expect either text or an integer.
Fact resource_type(const panelhost::Resource& resource) {
    if (!resource.type_name.empty()) return std::string(resource.type_name.begin(), resource.type_name.end());
    switch (resource.type) {
        case panelhost::rt_bitmap: return "bitmap";
        case panelhost::rt_version: return "version";
    }
    return std::int64_t{resource.type};
}

// A header without a name gets an empty fact, so the field is still there. The routines are told
// only as set or not set, since their addresses depend on where the module was loaded.
Fact header_fact(const GAUGEHDR& header) {
    Fact fact = Fact::record();
    fact.add("version", std::int64_t{header.gauge_header_version});
    fact.add("name", header.gauge_name ? Fact(header.gauge_name) : Fact());
    fact.add("size_mm", panelhost::size_fact(header.size_x_mm, header.size_y_mm));
    fact.add("x_adjust", double{header.x_adjust});
    fact.add("y_adjust", double{header.y_adjust});
    Fact& routines = fact.add("routines", Fact::record());
    routines.add("query", header.query_routine != nullptr);
    routines.add("install", header.install_routine != nullptr);
    routines.add("initialize", header.initialize_routine != nullptr);
    routines.add("update", header.update_routine != nullptr);
    routines.add("generate", header.generate_routine != nullptr);
    routines.add("draw", header.draw_routine != nullptr);
    routines.add("kill", header.kill_routine != nullptr);
    return fact;
}

Fact linkage_fact(const GAUGESLINKAGE& linkage, std::size_t gauges) {
    Fact fact = Fact::record();
    fact.add("module_id", hex(linkage.module_id));
    fact.add("init_routine", linkage.module_init != nullptr);
    fact.add("deinit_routine", linkage.module_deinit != nullptr);
    fact.add("flags", std::int64_t{linkage.flags});
    fact.add("priority", std::int64_t{linkage.priority});
    fact.add("version", std::int64_t{linkage.version});
    fact.add("gauges", static_cast<std::int64_t>(gauges));
    return fact;
}

}  // namespace

Fact binary_facts(const std::filesystem::path& path) {
    const panelhost::PeFile file = panelhost::PeFile::read(path);
    Fact fact = Fact::record();
    fact.add("size_bytes", static_cast<std::int64_t>(std::filesystem::file_size(path)));
    fact.add("export_directory_name", file.export_directory_name());
    // The reference points into the tree being built. Each list is filled before the next field is
    // added to its parent, so no reference is used after its parent has grown.
    Fact& exports = fact.add("exports", Fact::list());
    for (const panelhost::Export& exported : file.exports()) exports.push(exported.name);
    Fact& imports = fact.add("imports", Fact::list());
    for (const panelhost::ImportedLibrary& library : file.imports()) {
        Fact& entry = imports.push(Fact::record());
        entry.add("library", library.name);
        Fact& functions = entry.add("functions", Fact::list());
        for (const std::string& function : library.functions) functions.push(function);
    }
    Fact& resources = fact.add("resources", Fact::list());
    for (const panelhost::Resource& resource : file.resources()) {
        Fact& entry = resources.push(Fact::record());
        entry.add("type", resource_type(resource));
        // A resource named by a string has no number.
        entry.add("id", resource.name.empty() ? Fact(std::int64_t{resource.id}) : Fact());
        if (!resource.name.empty()) entry.add("name", std::string(resource.name.begin(), resource.name.end()));
        entry.add("language", std::int64_t{resource.language});
        entry.add("size_bytes", static_cast<std::int64_t>(resource.data.size()));
        // Only a resource with the numbered bitmap type is read as a bitmap; one whose type is a
        // string ends here, even if its number happens to match.
        if (resource.type != panelhost::rt_bitmap || !resource.type_name.empty()) continue;
        try {
            const panelhost::DibHeader dib = panelhost::read_dib_header(resource.data);
            entry.add("width", std::int64_t{dib.width});
            // A negative height marks a bitmap stored top row first, so -64 is shown as 64. The
            // value is widened to 64 bits before the sign is turned, because the lowest 32-bit
            // value has no positive counterpart in 32 bits.
            entry.add("height", std::int64_t{dib.height < 0 ? -std::int64_t{dib.height} : std::int64_t{dib.height}});
            entry.add("bits_per_pixel", std::int64_t{dib.bits_per_pixel});
        } catch (const panelhost::HostError& error) {
            // A bitmap with a bad header keeps the id, language and size added above and gets the
            // error in place of its dimensions.
            entry.add("bitmap_error", error.what());
        }
    }
    return fact;
}

Fact gauge_records(panelhost::Gauge& gauge) {
    Fact fact = Fact::record();
    fact.add("linkage", linkage_fact(gauge.module().linkage(), gauge.module().gauges().size()));
    fact.add("header", header_fact(gauge.header()));
    // Both trees are read between install and kill. No running gauge is passed to element_tree, so
    // the elements carry no drawn state.
    gauge.install();
    fact.add("elements", element_tree(gauge.elements().elements()));
    fact.add("mouse_areas", area_tree(gauge.mouse().areas(), "box_gauge_px"));
    gauge.kill();
    return fact;
}

std::vector<std::uint8_t> bmp_file(const std::vector<std::uint8_t>& dib) {
    const panelhost::DibHeader header = panelhost::read_dib_header(dib);
    constexpr std::uint32_t file_header_bytes = 14;
    const std::uint32_t size_bytes = file_header_bytes + static_cast<std::uint32_t>(dib.size());
    // The pixels follow the file header, the bitmap header and a palette of four bytes an entry:
    // with a 40-byte header and 256 entries, 14 + 40 + 1024 = 1078.
    const std::uint32_t pixels_at = file_header_bytes + header.header_size_bytes + 4 * header.palette_entries;
    std::vector<std::uint8_t> file{'B', 'M'};
    // Writes the lowest byte first, as the format wants on any machine: 1078 goes out as 36 04 00
    // 00 in hex. The two letters and three such values make up the 14 bytes.
    auto put32 = [&file](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put32(size_bytes);
    put32(0);  // two reserved 16-bit words
    put32(pixels_at);
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

Fact folder_listing(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // A directory iterator gives its entries in no set order; sorting keeps the listing the same
    // from run to run.
    std::sort(files.begin(), files.end());
    Fact folder_fact = panelhost::output_root();
    folder_fact.add("folder", panelhost::utf8_text(folder));
    Fact& listing = folder_fact.add("files", Fact::list());
    for (const std::filesystem::path& path : files) {
        Fact& entry = listing.push(Fact::record());
        entry.add("file", panelhost::utf8_text(path.filename()));
        try {
            // Built apart and moved into the entry only when complete, so a file that fails part
            // way shows its error and no half list of gauges. The catch takes every standard
            // exception, so that one file cannot end the listing.
            Fact gauges = Fact::list();
            for (const ListedGauge& listed : list_module(path, this_program())) {
                Fact& fact = gauges.push(Fact::record());
                fact.add("name", listed.name ? Fact(*listed.name) : Fact());
                fact.add("header_version", std::int64_t{listed.header_version});
                fact.add("size_gauge_px", listed.width_px && listed.height_px
                                              ? panelhost::size_fact(*listed.width_px, *listed.height_px)
                                              : Fact());
            }
            entry.add("gauges", std::move(gauges));
        } catch (const std::exception& error) {
            entry.add("not_a_gauge_module", error.what());
        }
    }
    return folder_fact;
}

}  // namespace gaugehost
