/*
 * Builds a run's report piece by piece as the run calls back, then gives it out as a fact tree or
 * as one line of text. The constructor ties the session's gauges to their panel.cfg lines,
 * composed records the gauges while they are installed, and unloaded adds to those records what
 * was still held. Gauges closed along the way are found again by name and place, with indices into
 * opened_ linking the lists. finish, summary and cut_short read what was gathered together with
 * the session and the journal, so both must still exist then.
 */
#include "report.h"
#include "base/utf8_path.h"

#include <algorithm>

#include "base/error.h"
#include "facts/shapes.h"
#include "gauge_facts.h"
#include "load/module.h"
#include "record_names.h"
#include "base/text_format.h"

namespace gaugehost {

namespace {

using panelhost::counted;
using panelhost::hex;
using panelhost::optional_fact;
using panelhost::point_fact;

const char* result_name(panelhost::MouseAction::Kind kind) {
    switch (kind) {
        case panelhost::MouseAction::Kind::nothing: return "nothing";
        case panelhost::MouseAction::Kind::key_event: return "key event";
        case panelhost::MouseAction::Kind::mouse_function: return "mouse function";
    }
    return "unknown";
}

Fact key_event_fact(const panelhost::KeyEvent& event) {
    Fact fact = Fact::record();
    fact.add("event", hex(event.event));
    // Told as a signed 32-bit number: a value with all 32 bits set comes out as -1.
    fact.add("value", std::int64_t{static_cast<std::int32_t>(event.value)});
    fact.add("source", event.source == panelhost::KeySource::module ? "module" : "mouse area");
    return fact;
}

// What happened when: the key events with the effect each had on the aircraft, and the
// tokens the aircraft moved, each with its frame and the clock's time.
Fact timeline_fact(const panelhost::Session& session) {
    Fact timeline = Fact::record();
    timeline.add("rate_per_second", std::int64_t{session.rate()});
    timeline.add("frames", std::int64_t{session.frames()});
    Fact& events = timeline.add("key_events", Fact::list());
    for (const panelhost::Session::TimedKeyEvent& timed : session.key_events()) {
        Fact& fact = events.push(Fact::record());
        fact.add("frame", std::int64_t{timed.frame});
        fact.add("seconds", timed.seconds);
        fact.add("key_event", key_event_fact(timed.event));
        // An event whose effect was not recorded is still listed, with "unknown" in its place.
        fact.add("effect", timed.effect ? std::string(*timed.effect) : "unknown");
    }
    Fact& tokens = timeline.add("tokens", Fact::list());
    for (const panelhost::Session::TokenChange& change : session.token_changes()) {
        Fact& fact = tokens.push(Fact::record());
        fact.add("frame", std::int64_t{change.frame});
        fact.add("seconds", change.seconds);
        fact.add("token", std::int64_t{change.token});
        fact.add("name", std::string(change.name));
        fact.add("value", change.value);
    }
    return timeline;
}

// The state at the moment of the call. finish makes that call, so the report shows the levers and
// tokens as the run left them, while the timeline shows how the tokens got there.
Fact aircraft_fact(const panelhost::Aircraft& aircraft) {
    const panelhost::AircraftState& state = aircraft.state();
    Fact fact = Fact::record();
    fact.add("seconds", state.seconds);
    fact.add("gear_handle", state.gear_down ? "down" : "up");
    fact.add("power_lever", state.power);
    fact.add("prop_lever", state.prop);
    fact.add("condition_lever", state.condition);
    fact.add("fuel", state.fuel_on ? "on" : "off");
    fact.add("starter_presses", std::int64_t{state.starter_presses});
    fact.add("selector", std::int64_t{state.selector});
    Fact& tokens = fact.add("tokens", Fact::list());
    for (const panelhost::Aircraft::TokenValue& token : aircraft.tokens()) {
        Fact& row = tokens.push(Fact::record());
        row.add("token", std::int64_t{token.token});
        row.add("name", std::string(token.name));
        row.add("value", token.value);
    }
    return fact;
}

}  // namespace

panelhost::Keeping kept_for_report(bool json) {
    // An empty Keeping leaves the session's own default caps in force.
    if (json) return {};
    // The summary needs no calls and no timeline, and its total of key events comes from the
    // journal's counter, not from the events kept.
    return {.journal_calls = 0, .journal_key_events = key_events_summarised, .timeline = 0};
}

Report::Report(const panelhost::Session& session, std::optional<std::string> panel_file,
               std::optional<std::string> window, const OpenedWindow& opened, bool json)
    : session_(session), window_(window), json_(json) {
    // The lines drawn and the gauges opened are in the same order.
    std::vector<const PlacedGauge*> drawn;
    // Splits the lines into those with an open gauge and those without, each list in the order of
    // the boxes. With A drawn, B not and C drawn, drawn is {A, C} and unopened_ is {B}, so the
    // session's gauge 1 gets line C below.
    for (const PlacedBox& box : opened.boxes) (box.drawn ? drawn : unopened_).push_back(box.line);
    for (std::size_t i = 0; i < session.gauges().size(); ++i) {
        const panelhost::Session::Placed& placed = session.gauges()[i];
        // The name and position are copied because the gauge may be closed during the run, and
        // matched needs both afterwards. origins must hold an entry for each gauge the session
        // has: at() throws where one is short.
        opened_.push_back({.gauge = placed.gauge,
                           .name = placed.gauge->name(),
                           .position = placed.position,
                           .origin = opened.origins.at(i),
                           .line = i < drawn.size() ? drawn[i] : nullptr});
    }
    panel_.add("file", optional_fact(panel_file));
    panel_.add("window", optional_fact(window));
    // Left empty for a single gauge; composed then fills it with that gauge's name.
    if (panel_file && window) subject_ = *window + " of " + *panel_file;
}

// Finds a gauge by its address, so it is for gauges the session still holds; closed ones go
// through matched. The reference returned is to the element inside opened_ itself, which composed
// relies on to work out an index.
const Report::Opened& Report::opened_of(const panelhost::Gauge& gauge) const {
    const auto found = std::find_if(opened_.begin(), opened_.end(), [&](const Opened& opened) { return opened.gauge == &gauge; });
    if (found == opened_.end()) throw panelhost::HostError(gauge.name() + ": not among the gauges the run opened");
    return *found;
}

std::vector<std::size_t> Report::matched(std::span<const panelhost::Session::ClosedGauge> closed,
                                         const std::vector<std::size_t>& candidates) const {
    // Marks the candidates already used, so that two gauges of the same name at the same place are
    // paired with two closings and not both with the first.
    std::vector<bool> taken(candidates.size());
    std::vector<std::size_t> found;
    for (const panelhost::Session::ClosedGauge& gauge : closed) {
        const auto is_it = [&](std::size_t at) {
            const Opened& opened = opened_[candidates[at]];
            return !taken[at] && opened.name == gauge.gauge && opened.position.x == gauge.position.x &&
                   opened.position.y == gauge.position.y;
        };
        std::size_t at = 0;
        while (at < candidates.size() && !is_it(at)) ++at;
        // With no match, at equals candidates.size() and is still pushed, which keeps the result
        // as long as closed. Callers must check for that value before using it as an index. A
        // result of 1 for candidates {4, 7, 9} means opened_[7].
        if (at < candidates.size()) taken[at] = true;
        found.push_back(at);
    }
    return found;
}

// Pairs each entry of the session's closed list with what is known of it. The list starts with the
// lines that never opened, in the order of unopened_, and the gauges closed later follow. With 2
// unopened lines and 5 entries, entries 0 and 1 pair by position and entries 2 to 4 go through
// matched. Each Marked refers into the session's list, so the result is for use at once, not for
// keeping.
std::vector<Report::Marked> Report::marked() const {
    const std::vector<panelhost::Session::ClosedGauge>& closed = session_.closed();
    std::vector<Marked> marked;
    // The smaller of the two sizes keeps both the indexing and the subspan below in range.
    const std::size_t unopened = std::min(unopened_.size(), closed.size());
    for (std::size_t i = 0; i < unopened; ++i) marked.push_back({.closed = closed[i], .opened = nullptr, .line = unopened_[i]});
    std::vector<std::size_t> every(opened_.size());
    // Here the candidates are all of opened_ in order, so an index that matched returns is
    // directly an index into opened_.
    for (std::size_t i = 0; i < every.size(); ++i) every[i] = i;
    const std::vector<std::size_t> found = matched(std::span(closed).subspan(unopened), every);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Opened* opened = found[i] < opened_.size() ? &opened_[found[i]] : nullptr;
        marked.push_back({.closed = closed[unopened + i], .opened = opened, .line = opened ? opened->line : nullptr});
    }
    return marked;
}

std::vector<PanelProblem> Report::closed_problems() const {
    std::vector<PanelProblem> problems;
    for (const Marked& mark : marked()) {
        // Lines that never opened are left out, as they did not close while running, and so is a
        // gauge without a panel.cfg line, since a problem here has to name one.
        if (!mark.opened || !mark.line) continue;
        problems.push_back({.severity = PanelProblem::Severity::error,
                            .line = mark.line->line,
                            .message = mark.line->key + " " + mark.line->module + "!" + mark.line->gauge +
                                       ": closed while running: " + mark.closed.error,
                            .window = window_});
    }
    return problems;
}

void Report::add_target(Fact& fact, const panelhost::Session::Target& target) const {
    // Both fields are added even where nothing was reached, so a reader finds the same keys in
    // each action and hover.
    if (!target.placed) {
        fact.add("gauge", Fact());
        fact.add("line", Fact());
        return;
    }
    fact.add("gauge", target.placed->gauge->name());
    fact.add("line", optional_fact(opened_of(*target.placed->gauge).origin.line));
}

void Report::acted(const panelhost::MouseStep& step, const panelhost::Session::MouseOutcome& outcome) {
    // Only --json lists them: a run of many actions holds none without it.
    if (!json_) return;
    Fact& action = actions_.push(Fact::record());
    action.add("action", step.kind == panelhost::MouseStep::click ? "click" : "drag");
    action.add("point_panel_px", point_fact(step.point));
    add_target(action, outcome.target);
    action.add("result", result_name(outcome.action.kind));
    // The field that follows depends on the result: the event for a key event, the function's
    // return value for a mouse function, and none for the other kinds.
    if (outcome.action.kind == panelhost::MouseAction::Kind::key_event) {
        action.add("key_event", hex(outcome.action.event));
    } else if (outcome.action.kind == panelhost::MouseAction::Kind::mouse_function) {
        action.add("returned", std::int64_t{outcome.action.function_result});
    }
}

void Report::hovered(PIXPOINT point, const panelhost::Session::HoverOutcome& outcome) {
    // A second hover replaces the first, here and in hover_words_, so the report holds the last
    // one.
    Fact& hover = hover_.emplace(Fact::record());
    hover.add("point_panel_px", point_fact(point));
    add_target(hover, outcome.target);
    hover.add("over_area", outcome.hover.area != nullptr);
    hover.add("cursor", std::int64_t{static_cast<std::int32_t>(outcome.hover.cursor)});
    hover.add("cursor_name", cursor_name(outcome.hover.cursor));
    hover.add("help_id", hex(outcome.hover.help_id));
    hover_words_ = "hover at " + std::to_string(point.x) + "," + std::to_string(point.y) + ": ";
    if (!outcome.target.placed) {
        hover_words_ += "no mouse area";
    } else {
        hover_words_ += outcome.target.placed->gauge->name() + ", help id " + hex(outcome.hover.help_id) + ", cursor " +
                        cursor_name(outcome.hover.cursor);
    }
}

// Records the gauges while they are installed, because their elements and mouse areas have to be
// read from the live gauge. gauges_ and composed_ grow by one entry each per gauge, so the same
// index means the same gauge in both; unloaded depends on that.
void Report::composed(const panelhost::Session& session) {
    const PIXPOINT size = session.size_px();
    panel_.add("size_panel_px", panelhost::size_fact(size.x, size.y));
    size_px_ = size;
    if (subject_.empty() && !session.gauges().empty()) subject_ = session.gauges().front().gauge->name();
    for (const panelhost::Session::Placed& placed : session.gauges()) {
        const panelhost::Gauge& gauge = *placed.gauge;
        const Opened& opened = opened_of(gauge);
        // The distance from the start of opened_ is the gauge's index. This holds because
        // opened_of returns an element of that vector, which is not changed after the constructor.
        composed_.push_back(static_cast<std::size_t>(&opened - opened_.data()));
        const IMAGE& background = gauge.elements().background();
        Fact& fact = gauges_.emplace_back(Fact::record());
        fact.add("module", panelhost::utf8_text(opened.origin.module.stem()));
        fact.add("path", panelhost::utf8_text(opened.origin.module));
        fact.add("gauge", gauge.name());
        fact.add("line", optional_fact(opened.origin.line));
        fact.add("box_panel_px", panelhost::box_fact(placed.position.x, placed.position.y, background.dim.x, background.dim.y));
        fact.add("scale", panelhost::scale_fact(gauge.scale().x, gauge.scale().y));
        fact.add("elements", element_tree(gauge.elements().elements(), &gauge));
        fact.add("mouse_areas", area_tree(gauge.mouse().areas(), "box_drawn_px"));
    }
    // Splits the closed list for unloaded: entries before this count were closed by now and are
    // not in gauges_, later ones may be.
    closed_when_composed_ = session.closed().size();
    tokens_read_.merge(session.tokens_read());
}

void Report::unloaded(const std::vector<std::vector<std::string>>& held) {
    // A gauge that a failing kill closed after it was composed holds nothing now; the others
    // are held in the order composed.
    const std::vector<panelhost::Session::ClosedGauge>& closed = session_.closed();
    // The indices that come back are positions in composed_, and so in gauges_. One that matched
    // nothing equals composed_.size(), which the loop below never reaches. The inner min keeps the
    // subspan in range.
    const std::vector<std::size_t> killed =
        matched(std::span(closed).subspan(std::min(closed_when_composed_, closed.size())), composed_);
    // held has no entry for a killed gauge, so it needs an index of its own. With A, B and C
    // composed and B killed, held[0] goes to A and held[1] to C, and B gets no left_allocated
    // field.
    std::size_t next = 0;
    for (std::size_t i = 0; i < gauges_.size(); ++i) {
        if (std::find(killed.begin(), killed.end(), i) != killed.end()) continue;
        Fact& items = gauges_[i].add("left_allocated", Fact::list());
        // A gauge beyond the end of held keeps an empty list.
        if (next < held.size()) {
            for (const std::string& item : held[next]) items.push(item);
        }
        ++next;
    }
}

void Report::recording_cut(const std::string& path, const panelhost::AnimatedPng& animation) {
    recording_cut_ = path + ": recording cut at its limit of " + panelhost::byte_size(animation.limit_bytes()) +
                     ", after " + counted(animation.frames(), "frame");
}

std::vector<std::string> Report::cut_short(const panelhost::Journal& journal) const {
    std::vector<std::string> lines;
    if (recording_cut_) lines.push_back(*recording_cut_);
    // Without --json the session was told to keep only the summary's few key events, so a count
    // above what is kept is expected there and is not told as a cut.
    if (!json_) return lines;
    // "journal cut at 100000 service calls, of 1234567"
    const auto cut = [&](const char* where, std::size_t kept, std::uint64_t made, const char* what) {
        // Compares what was kept with the counter of all that occurred; equal numbers mean that
        // nothing was dropped.
        if (made > kept) {
            lines.push_back(std::string(where) + " cut at " + std::to_string(kept) + " " + what + ", of " +
                            std::to_string(made));
        }
    };
    cut("journal", journal.calls().size(), journal.calls_recorded(), "service calls");
    cut("journal", journal.key_events().size(), journal.key_events_recorded(), "key events");
    cut("timeline", session_.key_events().size(), session_.key_events_met(), "key events");
    cut("timeline", session_.token_changes().size(), session_.token_changes_met(), "token changes");
    return lines;
}

// Puts the gathered facts together by copying them, which leaves the report itself unchanged. The
// timeline, the aircraft and the closed gauges are read from the session now, so this belongs
// after the run.
Fact Report::finish(const panelhost::Journal& journal) const {
    Fact report = panelhost::output_root();
    report.add("panel", panel_);
    Fact& gauges = report.add("gauges", Fact::list());
    for (const Fact& gauge : gauges_) gauges.push(gauge);
    report.add("mouse_actions", actions_);
    if (hover_) report.add("hover", *hover_);
    Fact& calls = report.add("journal", Fact::list());
    for (const panelhost::ServiceCall& call : journal.calls()) calls.push(panelhost::describe(call));
    Fact& events = report.add("key_events", Fact::list());
    for (const panelhost::KeyEvent& event : journal.key_events()) events.push(key_event_fact(event));
    Fact& closed = report.add("closed_gauges", Fact::list());
    for (const Marked& mark : marked()) {
        Fact& fact = closed.push(Fact::record());
        // With a known line the name is written as module!gauge; otherwise it is the name the
        // session kept.
        fact.add("gauge", mark.line ? mark.line->module + "!" + mark.line->gauge : mark.closed.gauge);
        fact.add("line", mark.line ? Fact(std::int64_t{mark.line->line}) : Fact());
        fact.add("box_panel_px", panelhost::box_fact(mark.closed.position.x, mark.closed.position.y, mark.closed.size_px.x,
                                                     mark.closed.size_px.y));
        // "open" stands for an entry with no opened gauge tied to it, such as a line that never
        // opened.
        fact.add("stage", mark.opened ? "run" : "open");
        fact.add("error", mark.closed.error);
    }
    report.add("timeline", timeline_fact(session_));
    report.add("aircraft", aircraft_fact(session_.aircraft()));
    Fact& cut = report.add("cut", Fact::list());
    for (const std::string& line : cut_short(journal)) cut.push(line);
    return report;
}

std::string Report::summary(const panelhost::Journal& journal) const {
    std::string line = subject_;
    // The number of gauges is left out when exactly one was composed, and is told for none as for
    // several.
    if (gauges_.size() != 1) line += ", " + counted(gauges_.size(), "gauge");
    line += ": " + std::to_string(size_px_.x) + " x " + std::to_string(size_px_.y) + " px, " +
            counted(session_.frames(), "update") + ", ";
    // The first key events sent, as kept, and the count of all.
    const std::vector<panelhost::KeyEvent>& events = journal.key_events();
    const std::uint64_t sent = journal.key_events_recorded();
    line += sent == 0 ? "no key event" : counted(sent, "key event");
    line += " sent";
    // The journal may keep more than the summary lists, or fewer. With 12 events sent and 10 or
    // more kept, ten are listed and the line goes on ", and 2 more".
    const std::size_t listed = std::min(events.size(), key_events_summarised);
    for (std::size_t i = 0; i < listed; ++i) {
        // The first event opens the bracket; with none listed it is neither opened here nor closed
        // below.
        line += (i == 0 ? " (" : ", ") + hex(events[i].event) + " value " +
                std::to_string(static_cast<std::int32_t>(events[i].value));
    }
    if (sent > listed) line += ", and " + std::to_string(sent - listed) + " more";
    if (listed > 0) line += ")";
    if (!hover_words_.empty()) line += ", " + hover_words_;
    return line + "\n";
}

}  // namespace gaugehost
