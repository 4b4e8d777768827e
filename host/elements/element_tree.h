// A gauge's element tree on the host's side: install loads every element's bitmaps and
// attaches the host's records to the module's elements, update refreshes the token records
// and lets each element's kind move it, kill releases everything install set up. What is
// particular to a kind lives in its row (element_kind.h).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "elements/element_kind.h"
#include "host_records.h"

namespace panelhost {

class Journal;
class TokenStore;

class ElementTree {
  public:
    explicit ElementTree(Journal& journal) : journal_(journal) {}
    ~ElementTree() { release(); }
    ElementTree(const ElementTree&) = delete;
    ElementTree& operator=(const ElementTree&) = delete;

    // Loads the tree's bitmaps through the resource-file handle and attaches them (the
    // root's in its image field), and gives each string its text buffer. Image records take
    // the bitmaps' sizes at `scale`, each side at its axis's. Throws HostError, with nothing
    // left attached, for an element of unknown kind, a missing bitmap, an element met twice,
    // a field of the host's already set, or a tree installed already, and while the tree
    // updates (an element's callback asked for it: the update walks the tree as installed).
    void install(ELEMENT_HEADER* root, void* resource_file_handle, Scale scale);
    // Stores each token's value into its token records, then lets each element's kind call
    // its callbacks and keep what they chose. Throws HostError for an icon image out of
    // range or a readout that wrote outside its text buffer.
    void update(const TokenStore& tokens);
    // Releases what install set up and clears the module's fields that held it. Throws
    // HostError if a readout had written outside its text buffer, and, killing nothing,
    // while the tree updates (as install).
    void kill();

    bool installed() const { return !states_.empty(); }
    // Whether every element stands where its last update puts it for good (see
    // ElementKindRow::settled).
    bool settled() const;
    // Root first, then each element's children in next-list order below it: the drawing
    // order.
    const std::vector<ElementState>& elements() const { return states_; }
    // The root's image record, the background as drawn: its size is the gauge's size at
    // the drawing scale. Throws HostError before install.
    const IMAGE& background() const;
    // Throws HostError for an element not in the installed tree.
    const ElementState& state(const ELEMENT_HEADER& element) const;
    // The token numbers that the installed tree's token records read: every record the host
    // refreshes, or only those that feed what an element shows (see ElementKindRow::record_shown).
    enum class TokenRecords { all, shown };
    std::set<std::uint32_t> tokens_read(TokenRecords which = TokenRecords::all) const;
    // What the host still holds for the tree ("3 images"), empty once killed.
    std::vector<std::string> held() const;

  private:
    void release();
    void refuse_while_updating(const char* what) const;

    Journal& journal_;
    std::vector<ElementState> states_;
    bool updating_ = false;
};

}  // namespace panelhost
