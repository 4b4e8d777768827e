/*
 * Loads a built module into the test process, finds its exported records and tells whether an
 * address lies in it. The constructor loads the image and also parses the file, whose sections
 * holds and holds_code then consult. element_tree starts at the gauge header and tests list slots
 * and elements with holds before reading them. Records are bare addresses into the image, so they
 * are good only while the RawModule lives.
 */
#include "raw_module.h"

#include <stdexcept>

#include "base/text_format.h"

namespace layout {

namespace {

HMODULE load(const std::filesystem::path& path) {
    // The module's DllMain does nothing, so loading it runs none of its code.
    HMODULE handle = LoadLibraryW(path.c_str());
    if (!handle) throw std::runtime_error(path.string() + ": LoadLibrary failed");
    return handle;
}

RawRecord exported(HMODULE handle, const char* name) {
    // GetProcAddress finds exported data as well as functions; here it gives the address of a
    // record.
    auto address = reinterpret_cast<std::uintptr_t>(GetProcAddress(handle, name));
    if (!address) throw std::runtime_error(std::string("the module exports no ") + name);
    return RawRecord(address);
}

// Far more elements than any gauge has: a walk that gets here has met a cycle.
constexpr std::size_t most_elements = 64;

}  // namespace

// The handle must be initialised first, because both export lookups use it; the order of the
// members in the class decides this.
RawModule::RawModule(const std::filesystem::path& path)
    : handle_(load(path)),
      file_(panelhost::PeFile::read(path)),
      linkage_(exported(handle_, "Linkage")),
      import_table_(exported(handle_, "ImportTable")) {}

RawModule::~RawModule() { FreeLibrary(handle_); }

bool RawModule::holds(std::uintptr_t address, std::uint32_t size) const {
    const auto base = reinterpret_cast<std::uintptr_t>(handle_);
    // Without this test the unsigned subtraction below would wrap round to a large offset.
    if (address < base) return false;
    const panelhost::Section* section = file_.section_at(static_cast<std::uint32_t>(address - base));
    // Tests the last byte: offset 0x2000 with size 0x18 ends at 0x2017. The size must be at least
    // 1.
    return section && section->contains(static_cast<std::uint32_t>(address - base + size - 1));
}

bool RawModule::holds_code(std::uintptr_t address) const {
    const auto base = reinterpret_cast<std::uintptr_t>(handle_);
    if (address < base) return false;
    const panelhost::Section* section = file_.section_at(static_cast<std::uint32_t>(address - base));
    return section && section->code();
}

std::vector<WalkedElement> element_tree(const RawModule& module) {
    // A null-ended list of element pointers, each checked to lie in the module.
    auto list_at = [&](std::uintptr_t list, const std::string& whose) {
        std::vector<RawRecord> elements;
        for (abi::Offset at = 0;; at += 4) {
            // Each slot is tested before it is read, so a list without its closing null ends in an
            // exception, not a stray read.
            if (!module.holds(list + at, 4)) throw std::runtime_error(whose + " runs outside the module");
            const std::uintptr_t element = RawRecord(list).pointer(at);
            if (!element) return elements;
            // The kind is not known yet, so only the smallest element record, 0x50 bytes, is
            // required. Whoever reads the fields of a larger kind must test its full size.
            if (!module.holds(element, abi::static_image::size)) {
                throw std::runtime_error(whose + " holds " + panelhost::hex(element) + ", outside the module");
            }
            elements.emplace_back(element);
        }
    };

    const RawRecord header = module.gauge_header();
    const std::vector<RawRecord> roots = list_at(header.pointer(abi::gauge_header::element_list), "the element list");
    if (roots.size() != 1) {
        throw std::runtime_error("the element list holds " + std::to_string(roots.size()) + " elements");
    }

    std::vector<WalkedElement> tree;
    // A lambda cannot name itself, so it is passed to itself as self.
    auto walk = [&](auto& self, RawRecord element, int parent) -> void {
        if (tree.size() == most_elements) throw std::runtime_error("the next lists form a cycle");
        // Taken before the push, this is the element's own position, which its children receive as
        // their parent.
        const int index = static_cast<int>(tree.size());
        tree.push_back({element, parent});
        const std::uintptr_t next = element.pointer(abi::element::next_list);
        if (!next) return;
        const std::string whose = "the next list of element " + std::to_string(index);
        const std::vector<RawRecord> children = list_at(next, whose);
        if (children.empty()) throw std::runtime_error(whose + " is empty instead of null");
        for (RawRecord child : children) self(self, child, index);
    };
    // A root with children A and B, where A has a child C, gives root (-1), A (0), C (1), B (0).
    walk(walk, roots[0], -1);
    return tree;
}

}  // namespace layout
