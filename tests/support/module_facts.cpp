/*
 * Checks a built module's PE facts and collects the deviations as text lines, so one run reports
 * them together instead of stopping at the first. The three check functions each start an empty
 * list, feed it mainly through compare, which adds a line on a mismatch, and return it. They share
 * no state and may run in any order on the same parsed file. Facts that need an exact set, such as
 * export names or version strings, are joined into one string and compared whole. The bitmap
 * lookup stands apart: it hands back decoded pixels and reports a missing ID by throwing.
 */
#include "module_facts.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <type_traits>

#include "base/text_format.h"
#include "version_info.h"

namespace gaugetest {

namespace {

// Serves twice: as the language expected of each resource, and as the low half of the version
// resource's translation word.
constexpr std::uint16_t us_english = 0x0409;
constexpr std::uint16_t i386 = 0x14c;

// Both values deduce the same Value, so their types must agree exactly. That is why callers write
// std::uint16_t{8}, 40u or std::string(version) instead of plain literals or views.
template <class Value>
void compare(std::vector<std::string>& differences, const std::string& what, const Value& got, const Value& expected) {
    if (got == expected) return;
    // Settled at compile time: integers print in hex, and anything else must convert to
    // std::string, or the call does not compile.
    if constexpr (std::is_integral_v<Value>) {
        differences.push_back(what + " " + panelhost::hex(got) + ", expected " + panelhost::hex(expected));
    } else {
        differences.push_back(what + " \"" + std::string(got) + "\", expected \"" + std::string(expected) + "\"");
    }
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

std::string version_text(const std::array<std::uint16_t, 4>& v) {
    return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." + std::to_string(v[3]);
}

}  // namespace

std::vector<std::string> module_boundary_differences(const panelhost::PeFile& file, std::string_view module) {
    std::vector<std::string> differences;
    compare(differences, "machine", file.machine(), i386);
    if (!file.is_dll()) differences.push_back("not a DLL");
    compare(differences, "export directory name", file.export_directory_name(), std::string(module) + ".gau");
    std::vector<std::string> names;
    for (const panelhost::Export& exported : file.exports()) {
        names.push_back(exported.name);
        const panelhost::Section* section = file.section_at(exported.rva);
        // An RVA that no section covers gives a null section, which must be ruled out before its
        // flags are read.
        if (!section) {
            differences.push_back(exported.name + " lies in no section");
        } else if (section->code() || !section->initialized_data() || !section->writable()) {
            differences.push_back(exported.name + " lies in " + section->name + ", not in writable data");
        }
    }
    // Sorting makes the result independent of the order in which the exports are listed. Comparing
    // the joined names then catches a missing, an extra and a repeated export with a single check.
    std::sort(names.begin(), names.end());
    compare(differences, "exports", joined(names), std::string("ImportTable, Linkage"));
    return differences;
}

std::vector<std::string> version_differences(const panelhost::PeFile& file, std::string_view product_name,
                                             std::string_view version) {
    std::vector<std::string> differences;
    const std::vector<panelhost::Resource> resources = file.resources();
    const auto found = std::find_if(resources.begin(), resources.end(),
                                    [](const panelhost::Resource& r) { return r.type == panelhost::rt_version && r.id == 1; });
    // Without the resource there is nothing to parse, and found must not be dereferenced, so this
    // one line is the whole result.
    if (found == resources.end()) return {"no version resource 1"};
    const VersionInfo info = parse_version_info(found->data);
    // 0xFEEF04BD is the fixed signature of Windows' VS_FIXEDFILEINFO structure.
    compare(differences, "fixed file info signature", info.signature, 0xFEEF04BDu);
    compare(differences, "file version", version_text(info.file_version), std::string(version));
    compare(differences, "product version", version_text(info.product_version), std::string(version));
    // The contents are examined for exactly one table; with none, string_tables[0] would not
    // exist.
    if (info.string_tables.size() != 1) {
        differences.push_back(std::to_string(info.string_tables.size()) + " string tables, expected 1");
    } else {
        // The key is hexadecimal text, language 0409 then code page 04B0 (1200, Unicode), so a
        // copy is upper-cased and "040904b0" passes too. The lambda takes unsigned char because
        // toupper is undefined for negative values other than EOF.
        std::string key = info.string_tables[0].key;
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
        compare(differences, "string table", key, std::string("040904B0"));
        std::vector<std::string> keys;
        // The loop judges values of names that are present. A name that is absent shows up in the
        // comparison of the joined keys below, which also depends on the order the table yields
        // them in.
        for (const auto& [name, value] : info.string_tables[0].strings) {
            keys.push_back(name);
            if (name == "CompanyName" && value.empty()) differences.push_back("CompanyName is empty");
            if (name == "ProductName") compare(differences, "ProductName", value, std::string(product_name));
        }
        compare(differences, "version strings", joined(keys), std::string("CompanyName, ProductName"));
    }
    // The language fills the low 16 bits and the code page the high 16: 1200 is 0x4B0, so the word
    // is 0x04B00409. Comparing whole vectors also rejects an empty list or a second translation.
    if (info.translations != std::vector<std::uint32_t>{us_english | (1200u << 16)})
        differences.push_back("translations are not exactly 0x0409 / 1200");
    return differences;
}

std::vector<std::string> resource_differences(const panelhost::PeFile& file, const std::map<std::uint32_t, PIXPOINT>& bitmap_sizes) {
    std::vector<std::string> differences;
    std::set<std::uint32_t> bitmaps_found;
    std::size_t versions = 0;
    for (const panelhost::Resource& r : file.resources()) {
        const std::string what = "resource " + panelhost::hex(r.id) + " of type " + std::to_string(r.type);
        if (!r.type_name.empty() || !r.name.empty()) differences.push_back(what + " is named by a string");
        compare(differences, what + ": language", r.language, us_english);
        // Version resource 1 is counted here and its content left to version_differences; the
        // count is checked after the loop.
        if (r.type == panelhost::rt_version && r.id == 1) {
            ++versions;
            continue;
        }
        const auto size = bitmap_sizes.find(r.id);
        // A listed ID does not suffice: a resource of another type under that ID is reported as
        // well.
        if (r.type != panelhost::rt_bitmap || size == bitmap_sizes.end()) {
            differences.push_back(what + " is not listed");
            continue;
        }
        // Recorded before the content checks, so a bitmap with wrong properties is not also
        // reported as absent at the end.
        bitmaps_found.insert(r.id);
        const panelhost::DibHeader header = panelhost::read_dib_header(r.data);
        compare(differences, what + ": header size", header.header_size_bytes, 40u);
        compare(differences, what + ": bits per pixel", header.bits_per_pixel, std::uint16_t{8});
        compare(differences, what + ": compression", header.compression, 0u);
        compare(differences, what + ": palette entries", header.palette_entries, 256u);
        compare(differences, what + ": width", header.width, size->second.x);
        // A DIB with a negative height is stored top-down, so comparing with the positive listed
        // height checks the row order too.
        compare(differences, what + ": height (positive: bottom-up)", header.height, size->second.y);
        // Decoded just to see whether it throws; the pixels are dropped, and a failure becomes a
        // line so that the remaining resources are still checked.
        try {
            panelhost::decode_dib(r.data);
        } catch (const std::exception& e) {
            differences.push_back(what + " does not decode: " + e.what());
        }
    }
    compare(differences, "version resources", versions, std::size_t{1});
    // The reverse direction: the loop above finds resources that are not listed, this one finds
    // listed bitmaps that were not met.
    for (const auto& [id, size] : bitmap_sizes)
        if (!bitmaps_found.contains(id)) differences.push_back("no bitmap " + panelhost::hex(id));
    return differences;
}

// Returns the first match in resource order, without regard to its language.
panelhost::Pixels bitmap(const panelhost::PeFile& file, std::uint32_t id) {
    for (const panelhost::Resource& r : file.resources())
        if (r.type == panelhost::rt_bitmap && r.id == id) return panelhost::decode_dib(r.data);
    throw std::runtime_error("no bitmap " + panelhost::hex(id));
}

}  // namespace gaugetest
