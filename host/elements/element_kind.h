// One element kind as the host knows it, all in one row: its name, the field of the
// module's element that install fills, its token records, how install attaches its
// bitmaps, how update moves it, how drawing prepares and draws it, and what the host
// reports of it. Each kind is one file of this folder holding its row; the rows stand in
// one table by kind number (element_kinds.cpp). Adding a kind is one file and one row.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "draw/scale.h"
#include "host_records.h"
#include "elements/images.h"
#include "load/module_image.h"

namespace panelhost {

class ElementKindRow;
class Fact;
class Journal;
struct Pixels;

// What the host keeps for an element beyond what every element has: each kind its own.
class KindState {
  public:
    virtual ~KindState() = default;
    // What the state holds that kill must release ("text buffer"); null for nothing more
    // than the element's images.
    virtual const char* held_item() const { return nullptr; }
    // False when the module wrote where it must not (outside a text buffer).
    virtual bool intact() const { return true; }
};

// What the host keeps for one element, and what drawing reads.
struct ElementState {
    ELEMENT_HEADER* element;
    std::size_t depth;  // 0 for the root; children lie over their parent
    const ElementKindRow* kind;
    // The bitmaps install loaded for the element, in the order it attached them.
    std::vector<std::unique_ptr<HostImage>> images;
    std::unique_ptr<KindState> kind_state;  // made by the kind's attach
    // The kind's token records of the element, listed once at install: every update walks them.
    std::vector<MODULE_VAR*> token_records;

    // The state of the element's kind; throws std::bad_cast for another kind's.
    template <class State>
    const State& as() const {
        return dynamic_cast<const State&>(*kind_state);
    }
    template <class State>
    State& as() {
        return dynamic_cast<State&>(*kind_state);
    }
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

// The element's record of its kind, whole, where the host may read and write it (install
// fills a field of it): empty, or what is wrong.
template <class Element>
std::string whole_record_fault(const ELEMENT_HEADER& header, const ModuleImage& image) {
    return image.holds_record(&element_as<Element>(header), true) ? ""
                                                                    : "its record lies outside the module's writable sections";
}

// How attach loads an element's bitmaps: through the resource-file handle that install was
// given, each image record sized at the drawing scale.
struct ImageSource {
    void* resource_file_handle;
    Scale scale;

    // Loads bitmap `resource_id` into the element's images and returns its image record.
    // Throws HostError (see load_image).
    IMAGE* load(ElementState& state, std::int32_t resource_id) const;
};

// One element's pictures, prepared once at install for the drawing scale.
class ElementArt {
  public:
    virtual ~ElementArt() = default;
    // Draws the element into the frame as the last update left it.
    virtual void draw(Pixels& frame, const ElementState& state, bool night) = 0;
    // Whether drawing the element now would draw what its last draw did, by day or night
    // alike: what the element shows (a needle's angle, an icon's image, a readout's text, a
    // slider's place) is as it was then. Asked only after a draw.
    virtual bool drawn_as_now(const ElementState& state) const = 0;
};

class ElementKindRow {
  public:
    virtual ~ElementKindRow() = default;

    // "static image", "needle", "string", "slider", "icon".
    virtual const char* name() const = 0;
    // The field of the module's element that install fills: null as the module is built,
    // cleared again by kill.
    virtual bool host_field_set(const ELEMENT_HEADER& element) const = 0;
    virtual void clear_host_field(ELEMENT_HEADER& element) const = 0;
    // The element's token records, in the record's order.
    virtual std::vector<MODULE_VAR*> token_records(ELEMENT_HEADER& element) const = 0;
    // Whether the token record of that index feeds what the element shows; one that does
    // not, the host refreshes but nothing reads (a readout's further slots, a slider's axis
    // at scale 0).
    virtual bool record_shown(const ELEMENT_HEADER&, std::size_t) const { return true; }

    // Loads the element's bitmaps, fills its host field and makes its state. Throws
    // HostError.
    virtual void attach(ElementState& state, const ImageSource& images) const = 0;
    // Runs after the element's token records took the tokens' values: calls its callbacks
    // and keeps what they chose. Throws HostError.
    virtual void update(ElementState& state, Journal& journal) const = 0;
    // Whether another update with the same tokens would leave the element as it is: false
    // while a needle still turns towards its goal.
    virtual bool settled(const ElementState&) const { return true; }
    // Prepares the element's pictures for drawing at `scale`. Throws HostError.
    virtual std::unique_ptr<ElementArt> prepare(const ElementState& state, Scale scale) const = 0;

    // What of the element's own record, or of what it points to beyond the common header,
    // lies where the host may not read it (or write it, for the fields it fills): empty
    // where all of it lies in the module as it must.
    virtual std::string record_fault(const ELEMENT_HEADER& element, const ModuleImage& image) const = 0;

    // The fields of the kind that the module sets (--dump), positions in gauge pixels.
    virtual void add_record_facts(const ELEMENT_HEADER& element, Fact& facts) const = 0;
    // What the last update left (the run report), positions in drawn pixels.
    virtual void add_state_facts(const ElementState& state, Scale scale, Fact& facts) const = 0;
};

// The row of the kind; null for a kind the host does not know.
const ElementKindRow* element_kind(ElementKind kind);

// "icon (bitmap 0x2000)"
std::string describe(const ELEMENT_HEADER& element);

// An axis or needle value: the update callback's result, or else the token's value.
double callback_value(Journal& journal, const ELEMENT_HEADER& element, MODULE_VAR& token, UpdateCallback callback);

}  // namespace panelhost
