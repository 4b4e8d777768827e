// A gauge's element tree on the host's side: install loads every element's bitmaps and
// attaches the host's records to the module's elements, update refreshes the token records
// and calls the callbacks, kill releases everything install set up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host_records.h"
#include "images.h"
#include "needle_geometry.h"
#include "text_buffer.h"

namespace panelhost {

class Journal;
class TokenStore;

// What the host keeps for one element, and what drawing reads.
struct ElementState {
    ELEMENT_HEADER* element;
    std::size_t depth;  // 0 for the root; children lie over their parent
    // Static images, sliders and needles: their one bitmap; icons: image i is bitmap
    // first + 3 i; strings: none.
    std::vector<std::unique_ptr<HostImage>> images;
    std::vector<IMAGE_SET> image_sets;  // icons: the array attached to the icon record
    std::unique_ptr<TextBuffer> text;   // strings
    std::uint32_t current_image = 0;    // icons: the image the last update chose
    double x_value = 0.0;               // sliders: the axis values of the last update
    double y_value = 0.0;
    double needle_value = 0.0;   // needles: the update callback's last value
    std::vector<NeedlePoint> needle_scale;  // needles: the table's values and angles
    double needle_degrees = 0.0;            // needles: where the needle points now
    bool needle_placed = false;             // needles: updated once since install
    double readout_value = 0.0;  // strings: the value last handed to the readout callback
};

// The element's own record, of its kind: the common header is the record's first field.
template <class Element>
Element& element_as(ELEMENT_HEADER& header) {
    return reinterpret_cast<Element&>(header);
}
template <class Element>
const Element& element_as(const ELEMENT_HEADER& header) {
    return reinterpret_cast<const Element&>(header);
}

// "static image", "needle", "string", "slider", "icon"; null for a kind the host does not know.
const char* kind_name(ElementKind kind);
// The token records an element holds, in the record's order.
std::vector<MODULE_VAR*> token_records(ELEMENT_HEADER& element);

// "icon (bitmap 0x2000)"
std::string describe(const ELEMENT_HEADER& element);

class ElementTree {
  public:
    explicit ElementTree(Journal& journal) : journal_(journal) {}
    ~ElementTree() { release(); }
    ElementTree(const ElementTree&) = delete;
    ElementTree& operator=(const ElementTree&) = delete;

    // Loads the tree's bitmaps through the resource-file handle and attaches them (the
    // root's in its image field), and gives each string its text buffer. Image records take
    // the bitmaps' sizes times `scale`. Throws HostError, with nothing left attached, for a
    // missing bitmap, an element met twice, a field of the host's already set, or a tree
    // installed already.
    void install(ELEMENT_HEADER* root, void* resource_file_handle, double scale);
    // Stores each token's value into its token records, calls every update and readout
    // callback and keeps what they chose. Throws HostError for an icon image out of range
    // or a readout that wrote outside its text buffer.
    void update(const TokenStore& tokens);
    // Releases what install set up and clears the module's fields that held it. Throws
    // HostError if a readout had written outside its text buffer.
    void kill();

    bool installed() const { return !states_.empty(); }
    // Root first, then each element's children in next-list order below it: the drawing
    // order.
    const std::vector<ElementState>& elements() const { return states_; }
    // Throws HostError for an element not in the installed tree.
    const ElementState& state(const ELEMENT_HEADER& element) const;
    // What the host still holds for the tree ("3 images"), empty once killed.
    std::vector<std::string> held() const;

  private:
    void release();
    void attach(ElementState& state, void* resource_file_handle, double scale);

    Journal& journal_;
    std::vector<ElementState> states_;
};

}  // namespace panelhost
