#include "run/session.h"

#include <algorithm>

#include "draw/raster.h"
#include "error.h"

namespace panelhost {

Gauge& Session::open(const GaugePlacement& placement) {
    Module*& module = modules_[placement.module];
    if (!module) module = &host_.load(placement.module);
    std::string name;
    if (placement.gauge) {
        name = *placement.gauge;
    } else {
        if (module->gauges().empty()) throw HostError(placement.module.string() + ": lists no gauge");
        const GAUGEHDR& first = *module->gauges().front();
        name = first.gauge_name ? first.gauge_name : "";
    }
    Gauge& gauge = host_.open(*module, name);
    placed_.push_back({&gauge, placement.position});
    gauge.set_scale(placement.scale);
    if (placement.width_px) {
        const std::optional<PIXPOINT> background = gauge.background_size_px();
        if (!background || background->x <= 0) {
            throw HostError(placement.module.stem().string() + "!" + gauge.name() + ": no background bitmap");
        }
        gauge.set_scale(static_cast<double>(*placement.width_px) / background->x);
    }
    return gauge;
}

void Session::set_tokens(const std::vector<TokenGiven>& tokens) {
    for (const TokenGiven& token : tokens) {
        host_.tokens().set(token);
        aircraft_.hold(token.token);
    }
}

void Session::set_night(bool night) {
    night_ = night;
    for (const Placed& placed : placed_) placed.gauge->set_night(night);
}

void Session::install() {
    for (const Placed& placed : placed_) {
        placed.gauge->install();
        placed.gauge->initialize();
    }
}

void Session::absorb_key_events() {
    const std::vector<KeyEvent>& sent = host_.journal().key_events();
    for (; absorbed_key_events_ < sent.size(); ++absorbed_key_events_) {
        const KeyEvent& event = sent[absorbed_key_events_];
        key_events_.push_back({.frame = frames_,
                               .seconds = seconds(),
                               .event = event,
                               .effect = aircraft_.key_event(event.event, event.value)});
    }
}

const Pixels& Session::frame() {
    absorb_key_events();
    const std::vector<Aircraft::TokenValue> before = aircraft_.tokens();
    aircraft_.step(1.0 / rate_);
    const std::vector<Aircraft::TokenValue> after = aircraft_.tokens();
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i].value == before[i].value) continue;
        token_changes_.push_back({.frame = frames_,
                                  .seconds = seconds(),
                                  .token = after[i].token,
                                  .name = after[i].name,
                                  .value = after[i].value});
    }
    for (const Placed& placed : placed_) {
        placed.gauge->update();
        placed.gauge->generate(frames_);
    }
    ++frames_;
    return compose();
}

bool Session::settled() const {
    return std::all_of(placed_.begin(), placed_.end(), [](const Placed& placed) { return placed.gauge->elements().settled(); });
}

Session::Target Session::target(PIXPOINT panel_point) const {
    // The last placed lies on top.
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
        const PIXPOINT at{panel_point.x - it->position.x, panel_point.y - it->position.y};
        if (it->gauge->hover(at).area) return {.placed = &*it, .gauge_point = at};
    }
    return {};
}

Session::MouseOutcome Session::act(PIXPOINT panel_point, bool drag) {
    const Target under = target(panel_point);
    if (!under.placed) return {.target = under};
    Gauge& gauge = *under.placed->gauge;
    const MouseOutcome outcome{.target = under,
                               .action = drag ? gauge.drag(under.gauge_point) : gauge.click(under.gauge_point)};
    absorb_key_events();
    return outcome;
}

Session::HeldDrag Session::begin_drag(PIXPOINT panel_point, MouseOutcome& outcome) {
    outcome = drag(panel_point);
    return {.placed = outcome.target.placed, .area = outcome.action.area};
}

Session::MouseOutcome Session::drag_on(const HeldDrag& held, PIXPOINT panel_point) {
    if (!held.placed || !held.area) return {};
    const PIXPOINT at{panel_point.x - held.placed->position.x, panel_point.y - held.placed->position.y};
    const MouseOutcome outcome{.target = {.placed = held.placed, .gauge_point = at},
                               .action = held.placed->gauge->drag_on(*held.area, at)};
    absorb_key_events();
    return outcome;
}

Session::MouseOutcome Session::click(PIXPOINT panel_point) { return act(panel_point, false); }
Session::MouseOutcome Session::drag(PIXPOINT panel_point) { return act(panel_point, true); }

Session::HoverOutcome Session::hover(PIXPOINT panel_point) const {
    const Target under = target(panel_point);
    return {.target = under, .hover = under.placed ? under.placed->gauge->hover(under.gauge_point) : Hover{}};
}

PIXPOINT Session::size_px() const {
    if (look_.size_px) return *look_.size_px;
    PIXPOINT extent{0, 0};
    for (const Placed& placed : placed_) {
        if (!placed.gauge->elements().installed()) continue;
        const IMAGE& background = placed.gauge->elements().background();
        extent.x = std::max(extent.x, placed.position.x + background.dim.x);
        extent.y = std::max(extent.y, placed.position.y + background.dim.y);
    }
    return extent;
}

const Pixels& Session::compose() {
    const PIXPOINT size = size_px();
    // The same picture every frame: filled anew, not made anew. The window's background is
    // not lit: at night it is dimmed as the gauges' unlit parts are.
    picture_.width = size.x;
    picture_.height = size.y;
    const Rgba background = !look_.background ? nothing_drawn : night_ ? dimmed(*look_.background) : *look_.background;
    picture_.rgba.assign(static_cast<std::size_t>(size.x) * size.y, background);
    for (const Placed& placed : placed_) {
        placed.gauge->draw();
        Sprite(placed.gauge->picture()).draw(picture_, placed.position.x, placed.position.y);
    }
    return picture_;
}

void Session::kill() {
    for (const Placed& placed : placed_) placed.gauge->kill();
}

std::vector<std::vector<std::string>> Session::unload() {
    std::vector<std::vector<std::string>> held;
    for (const Placed& placed : placed_) held.push_back(host_.close(*placed.gauge));
    placed_.clear();
    for (const auto& [path, module] : modules_) host_.unload(*module);
    modules_.clear();
    return held;
}

}  // namespace panelhost
