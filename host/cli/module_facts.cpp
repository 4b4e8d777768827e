#include "module_facts.h"

#include <algorithm>
#include <stdexcept>

#include "load/dib.h"
#include "elements/element_tree.h"
#include "error.h"
#include "facts/shapes.h"
#include "record_names.h"
#include "text_format.h"

namespace gaugehost {

namespace {

using panelhost::hex;
using panelhost::point_fact;

Fact resource_type(const panelhost::Resource& resource) {
    if (!resource.type_name.empty()) return std::string(resource.type_name.begin(), resource.type_name.end());
    switch (resource.type) {
        case panelhost::rt_bitmap: return "bitmap";
        case panelhost::rt_version: return "version";
    }
    return std::int64_t{resource.type};
}

Fact resource_id(const panelhost::Resource& resource) {
    if (!resource.name.empty()) return std::string(resource.name.begin(), resource.name.end());
    return std::int64_t{resource.id};
}


Fact failure_list(const FAILURE_RECORD* list) {
    if (!list) return {};
    Fact pairs = Fact::list();
    // Ended by (0, 0); bounded so that an unended list cannot run on.
    constexpr int most_pairs = 64;
    for (int i = 0; i < most_pairs && list[i].system != FailureSystem::none; ++i) {
        Fact& pair = pairs.push(Fact::record());
        pair.add("system", std::int64_t{static_cast<std::uint32_t>(list[i].system)});
        pair.add("action", std::int64_t{static_cast<std::uint32_t>(list[i].action)});
    }
    return pairs;
}

Fact image_flag_names(std::uint32_t flags) {
    Fact names = Fact::list();
    if (flags & image_flag::transparent) names.push("transparent");
    if (flags & image_flag::erase) names.push("erase");
    if (flags & image_flag::bright) names.push("bright");
    return names;
}


Fact element_fact(const ELEMENT_HEADER& header) {
    Fact fact = Fact::record();
    const panelhost::ElementKindRow* kind = panelhost::element_kind(header.element_type);
    fact.add("kind", kind ? Fact(kind->name()) : Fact(std::int64_t{static_cast<std::uint32_t>(header.element_type)}));
    fact.add("bitmap", header.resource_id == -1 ? Fact() : Fact(hex(static_cast<std::uint32_t>(header.resource_id))));
    fact.add("position", point_fact(header.position));
    fact.add("reference", point_fact(header.reference));
    fact.add("image_flags", hex(header.image_flags));
    fact.add("image_flag_names", image_flag_names(header.image_flags));
    fact.add("failures", failure_list(header.failure_record));
    if (kind) kind->add_record_facts(header, fact);
    return fact;
}

// The installed tree, root first, with each element's children nested below it.
Fact element_tree(const std::vector<panelhost::ElementState>& states) {
    Fact roots = Fact::list();
    std::vector<Fact*> open;  // the children list at each depth
    open.push_back(&roots);
    for (const panelhost::ElementState& state : states) {
        open.resize(state.depth + 1);
        Fact& element = open.back()->push(element_fact(*state.element));
        open.push_back(&element.add("children", Fact::list()));
    }
    return roots;
}

Fact area_fact(const panelhost::MouseArea& area) {
    const MOUSERECT& entry = *area.entry;
    Fact fact = Fact::record();
    fact.add("kind", area_kind_name(entry.kind));
    Fact& box = fact.add("box", Fact::record());
    box.add("x", std::int64_t{area.left});
    box.add("y", std::int64_t{area.top});
    box.add("width", std::int64_t{area.right - area.left});
    box.add("height", std::int64_t{area.bottom - area.top});
    fact.add("cursor", std::int64_t{static_cast<std::int32_t>(entry.cursor)});
    fact.add("cursor_name", cursor_name(entry.cursor));
    fact.add("help_id", hex(entry.help_id));
    fact.add("mouse_flags", hex(entry.mouse_flags));
    fact.add("key_event", hex(entry.event_id));
    fact.add("mouse_function", entry.mouse_function != nullptr);
    return fact;
}

// The areas nested by their parents; boxes in gauge pixels.
Fact area_tree(const std::vector<panelhost::MouseArea>& areas) {
    Fact roots = Fact::list();
    std::vector<std::pair<const panelhost::MouseArea*, Fact*>> parents;  // area, its children list
    for (const panelhost::MouseArea& area : areas) {
        Fact* into = &roots;
        for (const auto& [parent, children] : parents) {
            if (parent == area.parent) into = children;
        }
        Fact& fact = into->push(area_fact(area));
        if (area.entry->kind == MouseAreaKind::parent) parents.emplace_back(&area, &fact.add("children", Fact::list()));
    }
    return roots;
}

Fact header_fact(const GAUGEHDR& header) {
    Fact fact = Fact::record();
    fact.add("version", std::int64_t{header.gauge_header_version});
    fact.add("name", header.gauge_name ? Fact(header.gauge_name) : Fact());
    Fact& size = fact.add("size_mm", Fact::record());
    size.add("x", std::int64_t{header.size_x_mm});
    size.add("y", std::int64_t{header.size_y_mm});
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

std::optional<PIXPOINT> background_size_px(const panelhost::PeFile& file, const GAUGEHDR& header) {
    if (!header.elements_list || !header.elements_list[0]) return std::nullopt;
    const std::int32_t id = header.elements_list[0]->resource_id;
    for (const panelhost::Resource& resource : file.resources()) {
        if (resource.type == panelhost::rt_bitmap && resource.name.empty() && std::int64_t{resource.id} == id) {
            const panelhost::DibHeader dib = panelhost::read_dib_header(resource.data);
            return PIXPOINT{dib.width, dib.height < 0 ? -dib.height : dib.height};
        }
    }
    return std::nullopt;
}

Fact binary_facts(const std::filesystem::path& path) {
    const panelhost::PeFile file = panelhost::PeFile::read(path);
    Fact fact = Fact::record();
    fact.add("size_bytes", static_cast<std::int64_t>(std::filesystem::file_size(path)));
    fact.add("export_directory_name", file.export_directory_name());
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
        entry.add("id", resource_id(resource));
        entry.add("language", std::int64_t{resource.language});
        entry.add("size_bytes", static_cast<std::int64_t>(resource.data.size()));
        if (resource.type != panelhost::rt_bitmap || !resource.type_name.empty()) continue;
        try {
            const panelhost::DibHeader dib = panelhost::read_dib_header(resource.data);
            entry.add("width", std::int64_t{dib.width});
            entry.add("height", std::int64_t{dib.height < 0 ? -std::int64_t{dib.height} : std::int64_t{dib.height}});
            entry.add("bits_per_pixel", std::int64_t{dib.bits_per_pixel});
        } catch (const panelhost::HostError& error) {
            entry.add("bitmap_error", error.what());
        }
    }
    return fact;
}

Fact gauge_records(panelhost::Gauge& gauge) {
    Fact fact = Fact::record();
    fact.add("linkage", linkage_fact(gauge.module().linkage(), gauge.module().gauges().size()));
    fact.add("header", header_fact(gauge.header()));
    gauge.install();
    fact.add("elements", element_tree(gauge.elements().elements()));
    fact.add("mouse_areas", area_tree(gauge.mouse().areas()));
    gauge.kill();
    return fact;
}

std::vector<std::uint8_t> bmp_file(const std::vector<std::uint8_t>& dib) {
    const panelhost::DibHeader header = panelhost::read_dib_header(dib);
    constexpr std::uint32_t file_header_bytes = 14;
    const std::uint32_t size_bytes = file_header_bytes + static_cast<std::uint32_t>(dib.size());
    const std::uint32_t pixels_at = file_header_bytes + header.header_size_bytes + 4 * header.palette_entries;
    std::vector<std::uint8_t> file{'B', 'M'};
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
    std::sort(files.begin(), files.end());
    Fact folder_fact = Fact::record();
    folder_fact.add("folder", folder.string());
    Fact& listing = folder_fact.add("files", Fact::list());
    for (const std::filesystem::path& path : files) {
        Fact& entry = listing.push(Fact::record());
        entry.add("file", path.filename().string());
        try {
            const panelhost::PeFile file = panelhost::PeFile::read(path);
            panelhost::Host host;
            panelhost::Module& module = host.load(path);
            if (module.gauges().empty()) throw panelhost::HostError("lists no gauge");
            Fact& gauges = entry.add("gauges", Fact::list());
            for (GAUGEHDR* header : module.gauges()) {
                Fact& gauge = gauges.push(Fact::record());
                gauge.add("name", header->gauge_name ? Fact(header->gauge_name) : Fact());
                gauge.add("header_version", std::int64_t{header->gauge_header_version});
                const auto size = background_size_px(file, *header);
                gauge.add("width", size ? Fact(std::int64_t{size->x}) : Fact());
                gauge.add("height", size ? Fact(std::int64_t{size->y}) : Fact());
            }
            host.unload(module);
        } catch (const std::exception& error) {
            entry.add("not_a_gauge_module", error.what());
        }
    }
    return folder_fact;
}

}  // namespace gaugehost
