/*
 * Turns a bitmap about a pivot to follow a value from the module's callback. The kind's attach
 * works out the table's angles and the rest position, and each update asks for a value, derives
 * the goal angle from it and moves the present angle towards that goal by a limited turn.
 * NeedleState carries the angles between updates and must exist before update, settled or any
 * drawing. The art reads the pivot, the bitmap's reference point and the angle afresh at each
 * draw, and keeps them to tell whether the picture is still current.
 */
#include "elements/needle.h"

#include "draw/lit.h"
#include "facts/shapes.h"

namespace panelhost {

namespace {

ELEMENT_NEEDLE& record(ELEMENT_HEADER& e) { return element_as<ELEMENT_NEEDLE>(e); }
const ELEMENT_NEEDLE& record(const ELEMENT_HEADER& e) { return element_as<ELEMENT_NEEDLE>(e); }

// The unscaled picture, turned in the gauge's pixels and stretched as it is drawn.
class NeedleArt final : public ElementArt {
  public:
    // The picture is lit at its own size and the scale kept for later: with unequal x and y
    // scales, stretching first and turning afterwards would give another shape.
    NeedleArt(const ElementState& state, Scale scale)
        : lit_(lit(state.images.front()->pixels, *state.element)), scale_(scale) {}
    void draw(Pixels& frame, const ElementState& state, bool night) override {
        // Kept as one value, so that what is drawn below and what drawn_as_now compares are the
        // same reading.
        drawn_ = pose(state);
        // The pivot pixel's centre; the bitmap points right (90 degrees) unturned.
        const PointPx pivot{(drawn_.position.x + 0.5) * scale_.x, (drawn_.position.y + 0.5) * scale_.y};
        // With position (10, 20) and scales 2 and 1.5 the pivot is (21, 30.75). An angle of 90
        // gives a turn of 0, and 120 a turn of 30.
        draw_turned(frame, lit_.at(night), drawn_.reference, pivot, drawn_.degrees - 90.0, scale_);
    }
    bool drawn_as_now(const ElementState& state) const override { return pose(state) == drawn_; }

  private:
    // What places the needle's picture: the module may move its pivot or its bitmap's.
    struct Pose {
        PIXPOINT position;
        PIXPOINT reference;
        double degrees;

        // The angle is compared exactly, so even the smallest turn counts as a change.
        bool operator==(const Pose& other) const {
            return same_point(position, other.position) && same_point(reference, other.reference) &&
                   degrees == other.degrees;
        }
    };
    // Position and reference come from the module's live record, so a move by the module is
    // noticed without an update.
    static Pose pose(const ElementState& state) {
        return {state.element->position, state.element->reference, state.as<NeedleState>().degrees};
    }

    Lit lit_;
    Scale scale_;
    Pose drawn_{};
};

class NeedleKind final : public ElementKindRow {
  public:
    const char* name() const override { return "needle"; }
    bool host_field_set(const ELEMENT_HEADER& e) const override { return record(e).needle_image.final != nullptr; }
    void clear_host_field(ELEMENT_HEADER& e) const override { record(e).needle_image.final = nullptr; }
    std::vector<MODULE_VAR*> token_records(ELEMENT_HEADER& e) const override { return {&record(e).token}; }
    std::string record_fault(const ELEMENT_HEADER& e, const ModuleImage& image) const override {
        // The record's own fault is returned first, because the table check below reads its
        // fields.
        if (std::string fault = whole_record_fault<ELEMENT_NEEDLE>(e, image); !fault.empty()) return fault;
        const ELEMENT_NEEDLE& needle = record(e);
        // Multiplied in 64 bits and compared with SIZE_MAX before the cast, which would otherwise
        // drop high bits where size_t has 32 and let a huge table pass as a small one. A table of
        // no entries passes whatever its pointer holds.
        const std::uint64_t table_bytes = std::uint64_t{needle.nonlinearity_entries} * sizeof(NONLINEARITY);
        if (needle.nonlinearity_entries > 0 &&
            (table_bytes > SIZE_MAX || !image.holds(needle.nonlinearity, static_cast<std::size_t>(table_bytes)))) {
            return "nonlinearity (" + std::to_string(needle.nonlinearity_entries) +
                   " entries) lies outside the module's readable sections";
        }
        return "";
    }

    void attach(ElementState& state, const ImageSource& images) const override {
        ELEMENT_NEEDLE& needle = record(*state.element);
        needle.needle_image.final = images.load(state, state.element->resource_id);
        auto needle_state = std::make_unique<NeedleState>();
        // The angles are worked out from the pivot as it stands now; update does not work them out
        // again if the module moves it later.
        needle_state->scale = needle_scale(needle.nonlinearity, needle.nonlinearity_entries, state.element->position);
        // At rest on the table's first point (straight up for an empty table).
        const double rest = needle_state->scale.empty() ? goal_degrees(needle_state->scale, 0.0)
                                                         : needle_state->scale.front().degrees;
        // The goal is set along with the angle, so a needle counts as settled until an update
        // gives it another goal.
        needle_state->degrees = needle_state->goal_degrees = rest;
        state.kind_state = std::move(needle_state);
    }
    void update(ElementState& state, Journal& journal) const override {
        ELEMENT_NEEDLE& needle = record(*state.element);
        auto& now = state.as<NeedleState>();
        now.value = callback_value(journal, *state.element, needle.token, needle.update_callback);
        // Every update, the first included, turns it by the largest turn at most.
        now.goal_degrees = goal_degrees(now.scale, now.value);
        // With a largest turn of 6, a needle at 40 bound for 100 needs at least ten updates.
        now.degrees = turned_degrees(now.degrees, now.goal_degrees, needle.max_degrees_per_tick);
    }
    // True once the last turn landed on the goal exactly. A new value can set a new goal and
    // unsettle it again.
    bool settled(const ElementState& state) const override {
        const auto& now = state.as<NeedleState>();
        return now.degrees == now.goal_degrees;
    }
    std::unique_ptr<ElementArt> prepare(const ElementState& state, Scale scale) const override {
        return std::make_unique<NeedleArt>(state, scale);
    }

    void add_record_facts(const ELEMENT_HEADER& e, Fact& facts) const override {
        const ELEMENT_NEEDLE& needle = record(e);
        facts.add("token", std::int64_t{needle.token.id});
        facts.add("update_callback", needle.update_callback != nullptr);
        facts.add("largest_turn_degrees", std::int64_t{needle.max_degrees_per_tick});
        Fact& table = facts.add("nonlinearity", Fact::list());
        // The pointer is part of the condition, so a null table gives an empty list whatever its
        // count says.
        for (std::uint32_t i = 0; needle.nonlinearity && i < needle.nonlinearity_entries; ++i) {
            const NONLINEARITY& entry = needle.nonlinearity[i];
            Fact& row = table.push(Fact::record());
            row.add("point_gauge_px", point_fact(entry.point));
            row.add("value", entry.value);
            row.add("degrees", entry.degrees);
        }
    }
    // While the needle is still turning, the reported angle lags behind the one that the reported
    // value stands for.
    void add_state_facts(const ElementState& state, Scale, Fact& facts) const override {
        const auto& now = state.as<NeedleState>();
        facts.add("value", now.value);
        facts.add("degrees", now.degrees);
    }
};

const NeedleKind row{};

}  // namespace

const ElementKindRow& needle_kind = row;

}  // namespace panelhost
