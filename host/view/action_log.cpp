#include "action_log.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace gaugeview {

using panelhost::FieldPoint;
using panelhost::ScenarioAction;
using panelhost::ScenarioClick;
using panelhost::ScenarioDrag;
using panelhost::ScenarioStep;

namespace {

FieldPoint at_scale(FieldPoint point, int from, int to) {
    const auto scaled = [&](std::int32_t value) {
        return static_cast<std::int32_t>(std::lround(static_cast<double>(value) * to / from));
    };
    return {scaled(point.x), scaled(point.y)};
}

FieldPoint field_point(PIXPOINT point) { return {point.x, point.y}; }

// The pointer's path over one frame: a drag that begins at `from` before one frame and is at
// `to` before the next. Any time up to a frame period ends the drag at the next frame; this
// one is the period rounded down to 0.0001 s, which reads as it is.
ScenarioDrag one_frame(FieldPoint from, FieldPoint to, int rate_per_second) {
    return {.from = from, .to = to, .seconds = std::floor(1e4 / rate_per_second) / 1e4};
}

}  // namespace

double frame_seconds(std::uint32_t frame, int rate_per_second) {
    return std::round(1e4 * frame / rate_per_second) / 1e4;
}

void ActionLog::clear() {
    entries_.clear();
    holding_.reset();
}

void ActionLog::press(const Where& where, PIXPOINT at, bool held) {
    entries_.push_back({.where = where, .held = held ? std::optional<Held>(Held{.pressed_at = at}) : std::nullopt,
                        .pressed_at = at});
    holding_ = held ? std::optional(entries_.size() - 1) : std::nullopt;
}

void ActionLog::held_at(std::uint32_t frame, PIXPOINT at) {
    if (!holding_) return;
    // The press that began the drag: other actions (an airspeed, a failure) may come after it
    // while the button is held.
    std::vector<std::pair<std::uint32_t, PIXPOINT>>& moves = entries_[*holding_].held->moves;
    if (!moves.empty() && moves.back().first == frame) {
        moves.back().second = at;
    } else {
        moves.push_back({frame, at});
    }
}

void ActionLog::act(const Where& where, ScenarioAction action) {
    entries_.push_back({.where = where, .action = std::move(action)});
}

std::vector<ScenarioStep> ActionLog::steps(int rate, int scale, std::optional<std::size_t> window,
                                           std::size_t& left_out) const {
    struct Timed {
        std::uint32_t frame;
        ScenarioAction action;
    };
    std::vector<Timed> timed;
    left_out = 0;
    for (const Entry& entry : entries_) {
        const int from = entry.where.scale;
        const auto point = [&](PIXPOINT at) { return at_scale(field_point(at), from, scale); };
        const bool mouse = !entry.action || std::holds_alternative<ScenarioClick>(*entry.action) ||
                           std::holds_alternative<ScenarioDrag>(*entry.action);
        if (mouse && entry.where.window != window) {
            ++left_out;
            continue;
        }
        const std::uint32_t frame = entry.where.frame;
        if (entry.action) {
            ScenarioAction action = *entry.action;
            if (auto* click = std::get_if<ScenarioClick>(&action)) click->at = at_scale(click->at, from, scale);
            if (auto* drag = std::get_if<ScenarioDrag>(&action)) {
                drag->from = at_scale(drag->from, from, scale);
                drag->to = at_scale(drag->to, from, scale);
            }
            timed.push_back({frame, std::move(action)});
            continue;
        }
        // A press clicks, and begins a drag where the area answers one.
        timed.push_back({frame, ScenarioClick{.at = point(entry.pressed_at)}});
        if (!entry.held) continue;
        // Each move is a drag from the place before, begun a frame before the one it acts
        // before (a move in the press's own frame, begun before the press); the press's own
        // drag stands alone where no move begins with it.
        FieldPoint before = point(entry.pressed_at);
        const std::vector<std::pair<std::uint32_t, PIXPOINT>>& moves = entry.held->moves;
        if (moves.empty() || std::max<std::uint32_t>(moves.front().first, 1) - 1 > frame) {
            timed.push_back({frame, one_frame(before, before, rate)});
        }
        for (const auto& [moved_frame, at] : moves) {
            timed.push_back({std::max<std::uint32_t>(moved_frame, 1) - 1, one_frame(before, point(at), rate)});
            before = point(at);
        }
    }
    std::stable_sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) { return a.frame < b.frame; });
    std::vector<ScenarioStep> steps;
    for (Timed& step : timed) {
        steps.push_back({.at_seconds = frame_seconds(step.frame, rate), .line = 0, .action = std::move(step.action)});
    }
    return steps;
}

}  // namespace gaugeview
