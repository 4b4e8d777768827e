/*
 * Runs a panel of gauges as one sequence. Opening fills `placed_`, whose order sets the order of
 * calls, the drawing from bottom to top and, read backwards, which gauge the mouse meets first.
 * Module code reached through `for_each_gauge` or `act_on` passes the misuse guard, which may take
 * an entry out of `placed_` during a call, so positions and pointers into that list hold only
 * until then. `frame()` joins the parts: key events go to the timeline, the aircraft steps, the
 * gauges follow, and `compose()` builds the picture from the gauges still open and the marks of
 * the closed ones.
 */
#include "run/session.h"
#include "base/utf8_path.h"

#include <algorithm>

#include "draw/closed_mark.h"
#include "draw/raster.h"
#include "base/error.h"

namespace panelhost {

namespace {

// The scale that the placement's drawn width and height, or else its scale, give the gauge.
Scale placed_scale(const GaugePlacement& placement, const Gauge& gauge) {
    const std::string named = panelhost::utf8_text(placement.module.stem()) + "!" + gauge.name();
    if (!placement.width_px) {
        if (placement.height_px) throw HostError(named + ": a drawn height without a width");
        return placement.scale;
    }
    const std::optional<PIXPOINT> background = gauge.background_size_px();
    // A zero or negative background size is refused before it can become a divisor. The height
    // matters only where a drawn height is given, since the width alone sets both scales
    // otherwise.
    if (!background || background->x <= 0 || (placement.height_px && background->y <= 0)) {
        throw HostError(named + ": no background bitmap");
    }
    // A gauge with a 200 x 100 background placed 300 wide gets 1.5 on both axes; placed 300 x 200
    // it gets 1.5 across and 2.0 down.
    const double x = static_cast<double>(*placement.width_px) / background->x;
    if (!placement.height_px) return x;
    return {x, static_cast<double>(*placement.height_px) / background->y};
}

}  // namespace

// The timeline's aircraft works on the host's own token store, so `host_` has to be constructed
// before `timeline_`. The order of the members in the class ensures it, not the order written
// here.
Session::Session(PanelLook look, const Keeping& keeping)
    : look_(std::move(look)), timeline_(host_.tokens(), keeping.timeline, keeping.timeline_end) {
    host_.journal().keep(
        {.calls = keeping.journal_calls, .key_events = keeping.journal_key_events, .until_taken = true});
}

Gauge& Session::open(const GaugePlacement& placement) {
    // A module that fails to load leaves no entry behind.
    auto loaded = modules_.find(placement.module);
    // The load runs while the arguments are evaluated, before the map is touched, so a throw
    // leaves `modules_` as it was. A later placement of the same path finds the entry and loads
    // nothing.
    if (loaded == modules_.end()) loaded = modules_.emplace(placement.module, &host_.load(placement.module)).first;
    Module* module = loaded->second;
    std::string name;
    if (placement.gauge) {
        name = *placement.gauge;
    } else {
        // `front()` below needs a list with at least one gauge.
        if (module->gauges().empty()) throw HostError(panelhost::utf8_text(placement.module) + ": lists no gauge");
        const GAUGEHDR& first = *module->gauges().front();
        name = first.gauge_name ? first.gauge_name : "";
    }
    Gauge& gauge = host_.open(*module, name);
    try {
        gauge.set_scale(placed_scale(placement, gauge));
    } catch (const HostError&) {
        host_.close(gauge);  // a gauge refused is not left open
        throw;
    }
    // The gauge joins the list only once its scale is accepted, so a refused one is never seen by
    // the loops over `placed_`.
    placed_.push_back({&gauge, placement.position});
    return gauge;
}

std::vector<Session::Placed>::iterator Session::find_placed(const Gauge* gauge) {
    return std::find_if(placed_.begin(), placed_.end(), [&](const Placed& open) { return open.gauge == gauge; });
}

// Needs a gauge that is in `placed_` and whose elements are not installed; otherwise it throws and
// changes nothing. The entry goes before the gauge is closed, so the list does not keep a pointer
// to a closed gauge.
void Session::withdraw(Gauge& gauge) {
    const auto placed = find_placed(&gauge);
    if (placed == placed_.end() || gauge.elements().installed()) {
        throw HostError(gauge.name() + ": only a gauge opened and not installed can be withdrawn");
    }
    placed_.erase(placed);
    host_.close(gauge);
}

void Session::set_tokens(const std::vector<TokenGiven>& tokens) {
    for (const TokenGiven& token : tokens) {
        host_.tokens().set(token);
        timeline_.aircraft().hold(token.token);
    }
}

// Reaches the gauges open at the time of the call, so it belongs after `open()`. `night_` is kept
// as well because `compose()` picks the window's background by it.
void Session::set_night(bool night) {
    night_ = night;
    for (const Placed& placed : placed_) placed.gauge->set_night(night);
}

// Copies rate and frame count together because `seconds()` is derived from both: after 36 frames
// at 18 per second the clock goes on at 2.0 seconds. The token values come first, as the timeline
// expects them in this session's store already.
void Session::carry_on_from(const Session& earlier) {
    host_.tokens() = earlier.host_.tokens();
    timeline_.carry_on_from(earlier.timeline_);
    rate_ = earlier.rate_;
    frames_ = earlier.frames_;
}

template <class Call>
void Session::for_each_gauge(Call&& call, bool kill_when_closed) {
    // A gauge closed leaves its place in the list to the next.
    for (std::size_t i = 0; i < placed_.size();) {
        // The index moves on only when the gauge is still there. With three gauges, if the one at
        // index 1 closes, the third slides down to index 1 and is called next; advancing anyway
        // would skip it.
        if (misuse_.guarded(i, [&] { call(placed_[i]); }, kill_when_closed)) ++i;
    }
}

// Each gauge is initialized right after its own install, before the next gauge is installed.
void Session::install() {
    for_each_gauge([](const Placed& placed) {
        placed.gauge->install();
        placed.gauge->initialize();
    });
}

const Pixels& Session::frame() {
    absorb_key_events();
    // At 18 frames per second the first call steps the aircraft by 1/18 second and stamps its
    // changes with frame 0 and time 0; the second stamps frame 1 and about 0.056 seconds.
    timeline_.step(1.0 / rate_, frames_, seconds());
    for_each_gauge([this](const Placed& placed) {
        placed.gauge->update();
        placed.gauge->generate(frames_);
    });
    // Counted up before the closing `absorb_key_events()`, so events sent during this frame are
    // stamped with the number and time of the next one.
    ++frames_;
    compose();
    // What the gauges sent meanwhile reaches the aircraft now, as it would at the next
    // frame: nothing is left untaken between frames.
    absorb_key_events();
    return picture_;
}

// With no open gauge this is true.
bool Session::settled() const {
    return std::all_of(placed_.begin(), placed_.end(), [](const Placed& placed) { return placed.gauge->elements().settled(); });
}

Session::Target Session::target(PIXPOINT panel_point) const {
    // The last placed lies on top.
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
        // A panel point of (120, 50) over a gauge placed at (100, 40) becomes (20, 10) in that
        // gauge. A gauge without a mouse area there lets the point through to the gauges below it.
        const PIXPOINT at{panel_point.x - it->position.x, panel_point.y - it->position.y};
        if (it->gauge->hover(at).area) return {.placed = &*it, .gauge_point = at};
    }
    return {};
}

// `target.placed` must point into `placed_`, as its distance from the start gives the guard its
// index. Key events are taken even when the gauge closed during the call. The outcome is dropped
// then, since its pointer would refer to a slot that another gauge may have filled.
template <class Call>
Session::MouseOutcome Session::act_on(const Target& target, Call&& call) {
    MouseOutcome outcome{.target = target};
    const bool acted = misuse_.guarded(static_cast<std::size_t>(target.placed - placed_.data()),
                                       [&] { outcome.action = call(*target.placed->gauge, target.gauge_point); });
    absorb_key_events();
    // A gauge closed meanwhile is no target any more.
    return acted ? outcome : MouseOutcome{};
}

Session::MouseOutcome Session::act(PIXPOINT panel_point, bool drag) {
    const Target under = target(panel_point);
    if (!under.placed) return {.target = under};
    return act_on(under, [drag](Gauge& gauge, PIXPOINT at) { return drag ? gauge.drag(at) : gauge.click(at); });
}

// No area is looked up at the new point, which may lie outside the gauge: with the gauge at (100,
// 40), a drag that reaches (90, 45) is passed on as (-10, 5).
Session::MouseOutcome Session::drag_on(const HeldDrag& held, PIXPOINT panel_point) {
    if (!held.gauge || !held.area) return {};
    // Looked up among the open gauges: its own may have closed since, or one before it.
    const auto placed = find_placed(held.gauge);
    if (placed == placed_.end()) return {};
    const Target target{.placed = &*placed,
                        .gauge_point = {panel_point.x - placed->position.x, panel_point.y - placed->position.y}};
    return act_on(target, [&](Gauge& gauge, PIXPOINT at) { return gauge.drag_on(held.area, held.list, at); });
}

Session::MouseOutcome Session::click(PIXPOINT panel_point) { return act(panel_point, false); }
Session::MouseOutcome Session::drag(PIXPOINT panel_point) { return act(panel_point, true); }

// Unlike click and drag, this goes through no guard and takes no key events.
Session::HoverOutcome Session::hover(PIXPOINT panel_point) const {
    const Target under = target(panel_point);
    return {.target = under, .hover = under.placed ? under.placed->gauge->hover(under.gauge_point) : Hover{}};
}

// Changes the position alone. The gauge keeps its rank in the list, and so what it covers and what
// covers it.
bool Session::move(const Gauge& gauge, PIXPOINT position) {
    const auto placed = find_placed(&gauge);
    if (placed == placed_.end()) return false;
    placed->position = position;
    return true;
}

std::set<std::uint32_t> Session::tokens_read() const {
    std::set<std::uint32_t> read;
    for (const Placed& placed : placed_) {
        if (placed.gauge->elements().installed()) read.merge(placed.gauge->elements().tokens_read());
    }
    return read;
}

// A 200 x 100 gauge at (0, 0) and a 100 x 100 one at (150, 50) give 250 x 150. The extent starts
// at the origin, so a part at negative coordinates adds nothing. Closed gauges count too, which
// keeps room for their marks.
PIXPOINT Session::size_px() const {
    if (look_.size_px) return *look_.size_px;
    PIXPOINT extent{0, 0};
    const auto reach = [&](PIXPOINT position, PIXPOINT size) {
        extent.x = std::max(extent.x, position.x + size.x);
        extent.y = std::max(extent.y, position.y + size.y);
    };
    for (const Placed& placed : placed_) {
        if (placed.gauge->elements().installed()) reach(placed.position, placed.gauge->elements().background().dim);
    }
    for (const ClosedGauge& closed : misuse_.closed()) reach(closed.position, closed.size_px);
    return extent;
}

// The sides are 64-bit so that the product does not overflow: 65536 x 65536 already exceeds 32
// bits. A picture of exactly the limit passes.
std::optional<std::string> too_large_to_draw(std::int64_t width_px, std::int64_t height_px) {
    if (width_px * height_px <= largest_picture_px) return std::nullopt;
    return "the window would be " + std::to_string(width_px) + " x " + std::to_string(height_px) +
           " pixels, more than the " + std::to_string(largest_picture_px) + " the host draws";
}

const Pixels& Session::compose() {
    const PIXPOINT size = size_px();
    if (const std::optional<std::string> error = too_large_to_draw(size.x, size.y)) throw HostError(*error);
    // The window's background is not lit: at night it is dimmed as the gauges' unlit parts are.
    Composition::Backdrop backdrop;
    if (look_.background_picture) {
        // Every pixel of the stretched picture is drawn or see-through, and what is
        // see-through is transparent whatever the colour: the picture covers the colour whole.
        backdrop.picture = &background_picture(size);
    } else {
        backdrop.colour = !look_.background ? nothing_drawn : night_ ? dimmed(*look_.background) : *look_.background;
    }
    // A gauge closed while drawing is left out: its mark covers its box whole.
    for_each_gauge([](const Placed& placed) { placed.gauge->draw(); });
    // Layers are collected only after all drawing is done, because a gauge closed while drawing
    // leaves `placed_` and must not have its picture pointed to.
    std::vector<Composition::Layer> layers;
    for (const Placed& placed : placed_) {
        layers.push_back({.picture = &placed.gauge->picture(),
                          .number = placed.gauge->picture_number(),
                          .position = placed.position});
    }
    const std::vector<ClosedGauge>& closed_gauges = misuse_.closed();
    // Marks pair with closed gauges by index, so only those added since the last composition are
    // made. This loop ends before the next takes addresses, as growing the vector can move its
    // elements.
    while (closed_marks_.size() < closed_gauges.size()) {
        const ClosedGauge& closed = closed_gauges[closed_marks_.size()];
        closed_marks_.emplace_back(closed.size_px, closed.gauge);
    }
    std::vector<Composition::Mark> marks;
    for (std::size_t i = 0; i < closed_gauges.size(); ++i) {
        marks.push_back(
            {.mark = &closed_marks_[i], .position = closed_gauges[i].position, .size_px = closed_gauges[i].size_px});
    }
    composed_.compose(picture_, size, backdrop, layers, marks);
    // Shared by all sessions, so numbers within one session may have gaps. If its picture was
    // number 4 and another session then composed 5, this one becomes 6 and `painted_since_` is 4.
    static std::uint64_t compositions = 0;
    painted_since_ = composition_;
    composition_ = ++compositions;
    return picture_;
}

// Needs a background picture in the look. Switching between day and night only selects another
// form of the kept picture, without stretching again. The reference holds until a call with
// another size replaces it.
const Pixels& Session::background_picture(PIXPOINT size_px) {
    if (!stretched_background_ || !same_point(stretched_background_->size_px, size_px)) {
        stretched_background_.emplace(StretchedBackground{
            .size_px = size_px,
            .picture = Lit(with_transparency(stretched(*look_.background_picture, size_px), true), false),
        });
    }
    return stretched_background_->picture.at(night_);
}

void Session::kill() {
    // A gauge whose kill fails is closed without a second one.
    for_each_gauge([](const Placed& placed) { placed.gauge->kill(); }, false);
}

// All gauges are closed before any module is unloaded, since a gauge belongs to its module.
std::vector<std::vector<std::string>> Session::unload() {
    std::vector<std::vector<std::string>> held;
    for (const Placed& placed : placed_) held.push_back(host_.close(*placed.gauge));
    placed_.clear();
    for (const auto& [path, module] : modules_) host_.unload(*module);
    modules_.clear();
    return held;
}

}  // namespace panelhost
