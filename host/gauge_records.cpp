/*
 * Checks the records a gauge's header leads to before the host relies on them. checked_root tests
 * the element list, then one RecordWalk goes depth first from its first entry, testing each
 * element pointer against the module's image before reading through it. The first failure throws a
 * HostError that opens with the module and the gauge.
 */
#include "gauge_records.h"
#include "base/utf8_path.h"

#include <set>

#include "elements/element_kind.h"
#include "base/error.h"
#include "load/module.h"

namespace panelhost {

namespace {

// Deeper than any panel nests its elements; a longer chain is a loop or a fault.
constexpr std::size_t deepest_element = 64;

class RecordWalk {
  public:
    RecordWalk(const ModuleImage& image, std::string where) : image_(image), where_(std::move(where)) {}

    void element(const ELEMENT_HEADER* element, std::size_t depth, const std::string& reached_by) {
        // Must come first, since everything below reads the record. The true asks for writable
        // memory, not just readable.
        if (!image_.holds_record(element, true)) fail(reached_by + " points outside the module's writable sections");
        const ElementKindRow* kind = element_kind(element->element_type);
        if (!kind) return;  // install names the unknown kind
        const std::string name = describe(*element);
        if (std::string fault = kind->record_fault(*element, image_); !fault.empty()) fail(name + ": " + fault);
        // This also ends loops: an element that lists its own ancestor returns here. The depth
        // limit below therefore stops only long chains of distinct elements.
        if (!seen_.insert(element).second) return;  // install names the element met twice
        // The root is at depth 0, so depth 63 passes and depth 64, the 65th element of a chain, is
        // refused.
        if (depth >= deepest_element) fail(name + ": elements nested deeper than " + std::to_string(deepest_element));
        if (element->failure_record &&
            !image_.holds_list(element->failure_record, [](const FAILURE_RECORD& entry) { return entry.system == FailureSystem::none; })) {
            fail(name + ": failure_record does not end inside the module's readable sections");
        }
        if (!element->next_element) return;
        if (!image_.holds_list(element->next_element, [](const ELEMENT_HEADER* entry) { return entry == nullptr; })) {
            fail(name + ": next_element does not end inside the module's readable sections");
        }
        // holds_list has found the null entry inside the module, so the loop ends there. Each
        // child is told its parent's name for its own error message.
        for (auto child = element->next_element; *child; ++child) this->element(*child, depth + 1, name + ": next_element");
    }

    [[noreturn]] void fail(const std::string& what) const { throw HostError(where_ + ": " + what); }

  private:
    const ModuleImage& image_;
    std::string where_;
    std::set<const ELEMENT_HEADER*> seen_;
};

}  // namespace

ELEMENT_HEADER& checked_root(const Module& module, const GAUGEHDR& header) {
    const std::string where = panelhost::utf8_text(module.path()) + ": gauge " + (header.gauge_name ? header.gauge_name : "");
    RecordWalk walk(module.image(), where);
    if (!header.elements_list) walk.fail("has no element list");
    // The list has to lie in readable sections up to its null entry before entry 0 may be read;
    // only that entry is walked.
    if (!module.image().holds_list(header.elements_list, [](const ELEMENT_HEADER* entry) { return entry == nullptr; })) {
        walk.fail("elements_list does not end inside the module's readable sections");
    }
    if (!header.elements_list[0]) walk.fail("has no element list");
    walk.element(header.elements_list[0], 0, "elements_list");
    return *header.elements_list[0];
}

}  // namespace panelhost
