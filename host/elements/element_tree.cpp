/*
 * Flattens the module's element tree into a list of states, parents before children, and runs
 * install, update and kill over that list. A filled list is what "installed" means, so release
 * empties it. Update refreshes an element's token records before its kind runs. Callbacks can call
 * back into the tree during an update, so install and kill refuse then: either would change the
 * list being walked.
 */
#include "elements/element_tree.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/error.h"
#include "base/text_format.h"
#include "base/token_store.h"

namespace panelhost {

namespace {

// Adds the element, then descends into its children, whose array ends with a null pointer. An
// element is entered in `seen` before the descent, so a tree that loops back on itself ends in the
// exception and not in endless recursion.
void collect(ELEMENT_HEADER* element, std::size_t depth, std::vector<ElementState>& states,
             std::set<ELEMENT_HEADER*>& seen) {
    const ElementKindRow* kind = element_kind(element->element_type);
    if (!kind) {
        throw HostError("element of unknown kind " + std::to_string(static_cast<std::uint32_t>(element->element_type)));
    }
    if (!seen.insert(element).second) throw HostError(describe(*element) + " appears twice in the tree");
    states.push_back({.element = element, .depth = depth, .kind = kind, .token_records = kind->token_records(*element)});
    for (auto child = element->next_element; child && *child; ++child) collect(*child, depth + 1, states, seen);
}

}  // namespace

void ElementTree::refuse_while_updating(const char* what) const {
    if (updating_) throw HostError(std::string(what) + " from an element's callback, while the tree updates");
}

void ElementTree::install(ELEMENT_HEADER* root, void* resource_file_handle, Scale scale) {
    refuse_while_updating("install");
    if (installed()) throw HostError("the element tree is installed already");
    if (!root) throw HostError("no root element");
    std::vector<ElementState> states;
    std::set<ELEMENT_HEADER*> seen;
    collect(root, 0, states, seen);
    // All fields are checked before anything is attached. Release clears the host field of every
    // listed element, so a field that was set beforehand must stop the install while states_ is
    // still empty.
    for (const ElementState& state : states) {
        if (state.kind->host_field_set(*state.element)) {
            throw HostError(state.element == root ? "the root's image field is set already"
                                                  : describe(*state.element) + ": a field of the host's is set already");
        }
    }
    // The list becomes the tree's own before the first attach, so that release can undo a partly
    // finished install. Elements not yet reached have their fields cleared too, which changes
    // nothing as they were found unset.
    states_ = std::move(states);
    const ImageSource images{.resource_file_handle = resource_file_handle, .scale = scale};
    try {
        for (ElementState& state : states_) state.kind->attach(state, images);
    } catch (...) {
        release();
        throw;
    }
}

void ElementTree::update(const TokenStore& tokens) {
    if (!installed()) throw HostError("the element tree is not installed");
    // A callback may ask for another update, which walks the same tree: the outermost one
    // ends the updating.
    struct Updating {
        bool& updating;
        const bool was = updating;
        explicit Updating(bool& flag) : updating(flag) { updating = true; }
        // Restores the earlier value instead of false: a nested update saved true and puts true
        // back, and only the outermost one returns the flag to false. This also happens when a
        // callback's failure throws.
        ~Updating() { updating = was; }
    } updating(updating_);
    for (ElementState& state : states_) {
        for (MODULE_VAR* record : state.token_records) {
            // The old value must be saved before it is overwritten: a record holding 3 whose token
            // now reads 5 ends with previous 3 and value 5. A further update with the same token
            // makes both 5.
            record->previous = record->value;
            record->value = tokens.value(record->id);
        }
        state.kind->update(state, journal_);
    }
}

std::set<std::uint32_t> ElementTree::tokens_read(TokenRecords which) const {
    std::set<std::uint32_t> tokens;
    for (const ElementState& state : states_) {
        for (std::size_t i = 0; i < state.token_records.size(); ++i) {
            if (which == TokenRecords::all || state.kind->record_shown(*state.element, i)) {
                tokens.insert(state.token_records[i]->id);
            }
        }
    }
    return tokens;
}

// Looks for overruns before release, which destroys the states that can tell, and throws only
// afterwards, so the tree is released even when an error is reported. With several overruns the
// last one in tree order is named.
void ElementTree::kill() {
    refuse_while_updating("kill");
    if (!installed()) throw HostError("the element tree is not installed");
    std::string overrun;
    for (const ElementState& state : states_) {
        if (state.kind_state && !state.kind_state->intact()) overrun = describe(*state.element);
    }
    release();
    if (!overrun.empty()) throw HostError(overrun + ": a readout had written outside the text buffer");
}

// Clears the module's fields first, while the images and buffers they refer to still exist, then
// destroys those with the states. It writes into the module's elements, so they must outlive the
// installed tree, also when the destructor calls this. With nothing installed it does nothing.
void ElementTree::release() {
    for (ElementState& state : states_) state.kind->clear_host_field(*state.element);
    states_.clear();
}

const IMAGE& ElementTree::background() const {
    if (!installed()) throw HostError("the element tree is not installed");
    if (states_.front().images.empty()) throw HostError("the root, " + describe(*states_.front().element) + ", has no image");
    return states_.front().images.front()->image;
}

const ElementState& ElementTree::state(const ELEMENT_HEADER& element) const {
    for (const ElementState& state : states_) {
        if (state.element == &element) return state;
    }
    throw HostError(describe(element) + " is not in the installed tree");
}

std::vector<std::string> ElementTree::held() const {
    std::size_t images = 0;
    // Keyed by std::string, so equal names from different states are counted together whatever
    // their addresses.
    std::map<std::string, std::size_t> items;  // what the kinds' states hold, by name
    for (const ElementState& state : states_) {
        images += state.images.size();
        if (const char* item = state.kind_state ? state.kind_state->held_item() : nullptr) ++items[item];
    }
    std::vector<std::string> held;
    auto count = [&](std::size_t n, const std::string& what) {
        if (n > 0) held.push_back(counted(n, what));
    };
    count(images, "image");
    for (const auto& [item, n] : items) count(n, item);
    return held;
}

// One unsettled element is enough for false; a tree with nothing installed counts as settled.
bool ElementTree::settled() const {
    return std::all_of(states_.begin(), states_.end(), [](const ElementState& state) { return state.kind->settled(state); });
}

}  // namespace panelhost
