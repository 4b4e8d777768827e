// The viewer's layout mode: the selection, drags by a gauge's body or handles with their
// snaps, the arrows' moves, gauges added and removed, undo and redo, and the panel.cfg saved
// and read again. Every change is a new version of the panel's text, and the window is
// placed anew from it, as gaugehost places it from the saved file; while a drag moves a
// gauge, the gauge alone is moved in the picture, and the window placed at its end.
#include <algorithm>
#include <cmath>
#include <functional>

#include "base/error.h"
#include "base/text_fields.h"
#include "design_units.h"
#include "draw/raster.h"
#include "panel/listed_module.h"
#include "panel/panel_lines.h"
#include "viewer.h"
#include "viewer_state.h"

namespace gaugeview {

namespace {

// How near an edge a dragged edge snaps to it, in the picture's pixels.
constexpr int snap_reach_px = 6;

// Given by nudge and remove_selected where they find no gauge to act on.
constexpr const char* nothing_selected = "no gauge selected: click one, or Tab to the first";

// Line `number` (from 1) of the text, without its line end.
std::string text_line(const std::string& text, int number) {
    // Split again at each call, so the number has to come from the same version of the text. A
    // number outside 1 to the count of lines gives an empty string.
    const std::vector<gaugehost::TextLine> lines = gaugehost::text_lines(text);
    if (number < 1 || number > static_cast<int>(lines.size())) return {};
    const gaugehost::TextLine& line = lines[number - 1];
    return text.substr(line.begin, line.end - line.begin);
}

// The line set in the text's section, else why it cannot be.
std::optional<std::string> set_line(gaugehost::PanelText& text, const std::string& section,
                                    const gaugehost::PlacedGauge& line) {
    // Only a PanelError becomes a returned message; any other exception passes through to the
    // caller.
    try {
        text.set(section, line);
    } catch (const gaugehost::PanelError& error) {
        return error.what();
    }
    return std::nullopt;
}

// Compares where two lines put a gauge, not their key or module. layout_move uses it to tell a
// pointer move too small to change the line from one that needs new text.
bool same_place(const gaugehost::PlacedGauge& a, const gaugehost::PlacedGauge& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.width == b.width && a.height == b.height;
}

}  // namespace

std::optional<std::size_t> Viewer::State::line_at(PIXPOINT point) const {
    // The test comes before the decrement, so the unsigned index never wraps: with three lines it
    // visits 2, 1, 0, and with none the body is not entered.
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (box_holds(lines[i].box, point)) return i;  // the last drawn lies on top
    }
    return std::nullopt;
}

void Viewer::State::layout_press(PIXPOINT point) {
    // A drag still held is dropped first, so that the boxes and the line read below are those of
    // the history's text.
    cancel_drag();
    std::optional<Grip> grip;
    // The selected gauge's handles are tried before any body, so a handle can be grasped even
    // where another gauge lies over it.
    if (layout.selected) {
        const LineBox& box = lines[*layout.selected].box;
        grip = handle_at(box.position_px, box.size_px, point);
    }
    // Off the handles, the press selects anew. On no gauge this clears the selection, and no drag
    // begins.
    if (!grip) {
        layout.selected = line_at(point);
        grip = Grip{0, 0};
    }
    if (!layout.selected) return;
    const gaugehost::PlacedGauge& line = shown->panel_window().gauges[*layout.selected];
    // The line and its box are kept as they were at the press. Each move is worked out from them
    // and the whole distance since, so rounding to design units doesn't add up over a long drag.
    layout.drag = LayoutDrag{
        .start = {.line = line, .box = design_box(line, lines[*layout.selected].box, sizing()), .grip = *grip},
        .pressed_at = point};
}

std::optional<std::string> Viewer::State::layout_move(PIXPOINT point, bool keep_aspect) {
    if (!layout.drag) return std::nullopt;
    LayoutDrag& drag = *layout.drag;
    // A drag begins only with a gauge selected, and select() cancels the drag before it changes
    // the selection, so the index is there to read.
    const std::size_t index = *layout.selected;
    const gaugehost::WindowSizing window_sizing = sizing();
    const PIXPOINT moved = design_distance(window_sizing, {point.x - drag.pressed_at.x, point.y - drag.pressed_at.y});

    SnapTargets targets{.grid = layout.snap_grid};
    // The reach is set in pixels and turned into design units, so a snap takes hold at about the
    // same distance on the screen at each scale.
    const PIXPOINT reach = design_units_in(window_sizing, snap_reach_px);
    targets.x.reach = reach.x;
    targets.y.reach = reach.y;
    // The window's own edges are targets only where it is sized; otherwise the grid and the other
    // gauges are all there is to snap to.
    if (window_sizing.sized) {
        targets.x.edges = {0, window_sizing.design.x};
        targets.y.edges = {0, window_sizing.design.y};
    }
    const std::vector<gaugehost::PlacedGauge>& gauges = shown->panel_window().gauges;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The dragged gauge's own edges are left out, or it would be held to the place it is
        // leaving.
        if (i == index) continue;
        const DesignBox other = design_box(gauges[i], lines[i].box, window_sizing);
        targets.x.edges.insert(targets.x.edges.end(), {other.x, other.x + other.w});
        targets.y.edges.insert(targets.y.edges.end(), {other.y, other.y + other.h});
    }
    Reshaped now = reshaped(drag.start, moved, keep_aspect, targets);
    // What the picture shows now: the last move's line, or the line at the press where nothing has
    // moved yet or the gauge is back there.
    const gaugehost::PlacedGauge& shown_line = drag.now ? drag.now->reshaped.line : drag.start.line;
    if (same_place(now.line, shown_line)) {
        // The place is the same but another edge may hold it, so the guides are renewed without
        // new text or a new placing.
        if (drag.now) drag.now->reshaped.guides = std::move(now.guides);
        return std::nullopt;
    }
    // Each move edits a fresh copy of the history's text, not the last move's, so the history
    // stays untouched until the release. Where the line is refused, the drag keeps its last good
    // state.
    gaugehost::PanelText text = layout.history->text();
    if (std::optional<std::string> error = set_line(text, section(), now.line)) return error;
    // Read before drag.now is replaced below: true where the last move placed the whole window
    // with the gauge away from its start.
    const bool placed_before = drag.now && !drag.moved_in_place;
    if (same_place(now.line, drag.start.line)) {
        // Dragged back to its start, the gauge has no change to record, and layout_release then
        // adds nothing to the history.
        drag.now.reset();
    } else {
        drag.now = LayoutDrag::Moved{.reshaped = std::move(now), .text = text};
    }
    // A gauge moved whole is moved in the picture alone; the window is placed at the end.
    const PIXPOINT position = drag.now ? drag.now->reshaped.line.position : drag.start.line.position;
    // Moving the gauge alone serves only a drag by the body, whose size stays. Once a move has
    // placed the whole window, later ones do too until the gauge is back at its start. Where
    // move_in_place declines, the full placing below takes over.
    if (drag.start.grip.body() && !placed_before && move_in_place(index, window_sizing.point_px(position))) {
        // False when the gauge is back at its start: the picture then agrees with the history's
        // text, and neither a release nor a cancel has to place the window.
        drag.moved_in_place = drag.now.has_value();
        return std::nullopt;
    }
    drag.moved_in_place = false;
    return place(text);
}

void Viewer::State::layout_release() {
    if (!layout.drag) return;
    // Taken out before the history changes, so that selection() and guides() go by the history
    // again and no longer by the drag.
    const LayoutDrag done = std::move(*layout.drag);
    layout.drag.reset();
    // A press that moved nothing only selects, and leaves no step to undo.
    if (!done.now) return;
    // The text of the last move holds the whole drag. The section and key stored with it let
    // step_history show that window and select the gauge again.
    layout.history->change(done.now->text, {.section = section(), .key = done.start.line.key});
    // Moved in the picture alone: placed now, so that what the window tells is of the file.
    if (done.moved_in_place) place(layout.history->text());
}

void Viewer::State::cancel_drag() {
    if (!layout.drag) return;
    // Worked out before the drag is dropped. The history never held the drag's text, so placing
    // the history's text puts the gauge back; a press without a move costs no placing.
    const bool shown_changed = layout.drag->now || layout.drag->moved_in_place;
    layout.drag.reset();
    if (shown_changed) place(layout.history->text());
}

std::optional<std::string> Viewer::State::change(const std::function<std::string(gaugehost::PanelText&)>& edit) {
    // The edit works on a copy, so one that throws a PanelError leaves the history as it was. The
    // window is not placed here: each caller does that after a success.
    gaugehost::PanelText text = layout.history->text();
    std::string key;
    try {
        key = edit(text);
    } catch (const gaugehost::PanelError& error) {
        return error.what();
    }
    layout.history->change(std::move(text), {.section = section(), .key = std::move(key)});
    return std::nullopt;
}

// Records the line as a change first, then places the window from the history's new text.
std::optional<std::string> Viewer::State::commit(const gaugehost::PlacedGauge& line) {
    const auto set = [&](gaugehost::PanelText& text) {
        text.set(section(), line);
        return line.key;
    };
    if (std::optional<std::string> error = change(set)) return error;
    return place(layout.history->text());
}

std::optional<std::string> Viewer::set_layout_mode(bool on) {
    State& state = *state_;
    if (on == state.layout.on) return std::nullopt;
    // Only turning the mode on can be refused; it can be left whatever is shown.
    if (on && (!state.layout.history || !state.shown)) {
        return "layout mode lays out a window of a panel.cfg: open one (Ctrl+O)";
    }
    state.cancel_drag();
    // A drag held on a gauge's own control is let go of too, so a button pressed in one mode
    // doesn't act on in the other.
    state.held.reset();
    state.layout.on = on;
    if (!on) state.layout.selected.reset();
    return std::nullopt;
}

bool Viewer::layout_mode() const { return state_->layout.on; }

std::optional<LayoutSelection> Viewer::selection() const {
    const State& state = *state_;
    if (!state.layout.on || !state.layout.selected) return std::nullopt;
    const std::size_t index = *state.layout.selected;
    const LayoutDrag* drag = state.layout.drag ? &*state.layout.drag : nullptr;
    // During a drag the line and the text below must both be the drag's: line.line is a line
    // number in that text, and mixing versions could quote another line.
    const gaugehost::PlacedGauge& line =
        drag && drag->now ? drag->now->reshaped.line : state.shown->panel_window().gauges[index];
    const gaugehost::PanelText& text = drag && drag->now ? drag->now->text : state.layout.history->text();
    const LineBox& box = state.lines[index].box;
    return LayoutSelection{.index = index,
                           .line = text_line(text.text(), line.line),
                           .box = design_box(line, box, state.sizing()),
                           .position_px = box.position_px,
                           .size_px = box.size_px};
}

void Viewer::select(std::optional<std::size_t> index) {
    State& state = *state_;
    state.cancel_drag();
    // Checked after the cancel, against the lines as they then stand. An index past the end
    // selects none: with three gauges, 3 does.
    state.layout.selected = index && *index < state.lines.size() ? index : std::nullopt;
}

void Viewer::select_next(bool forwards) {
    const std::size_t count = state_->lines.size();
    if (count == 0) return;
    const std::optional<std::size_t> selected = state_->layout.selected;
    // With nothing selected, going forwards starts at the first gauge and going backwards at the
    // last.
    if (!selected) return select(forwards ? 0 : count - 1);
    // Going back adds count - 1 instead of taking 1 away, which would wrap the unsigned index at
    // 0: with four gauges, (0 + 3) % 4 is 3, the last.
    select(forwards ? (*selected + 1) % count : (*selected + count - 1) % count);
}

void Viewer::cancel_drag() { state_->cancel_drag(); }

std::vector<GuideLine> Viewer::guides() const {
    const State& state = *state_;
    std::vector<GuideLine> lines;
    if (!state.layout.drag || !state.layout.drag->now) return lines;
    const gaugehost::WindowSizing sizing = state.sizing();
    for (const Guide& guide : state.layout.drag->now->reshaped.guides) {
        // A guide has one coordinate but the conversion takes a point, so it is given for both
        // axes and the one that applies is picked below.
        const PIXPOINT at = sizing.point_px({guide.at, guide.at});
        const bool upright = guide.axis == Guide::Axis::upright;
        lines.push_back({.upright = upright, .at_px = upright ? at.x : at.y, .to_edge = guide.to_edge});
    }
    return lines;
}

std::optional<std::string> Viewer::nudge(int x_units, int y_units) {
    State& state = *state_;
    if (!state.layout.on) return "the arrows move a gauge in layout mode (L)";
    if (!state.layout.selected) return nothing_selected;
    state.cancel_drag();
    // A copy, read after the cancel so that it starts from the recorded place. It is moved by
    // exactly the units given, without the snaps of a drag.
    gaugehost::PlacedGauge line = state.shown->panel_window().gauges[*state.layout.selected];
    line.position.x += x_units;
    line.position.y += y_units;
    return state.commit(line);
}

namespace {

// The change's gauge line in the window shown, if it is there.
std::optional<std::size_t> line_of(const gaugehost::PanelWindow& window, const std::optional<std::string>& key) {
    if (!key) return std::nullopt;
    // Keys are matched in any case, so gauge03 finds Gauge03; of several alike, the first is
    // taken.
    const auto found = std::find_if(
        window.gauges.begin(), window.gauges.end(),
        [&](const gaugehost::PlacedGauge& line) { return panelhost::lower(line.key) == panelhost::lower(*key); });
    if (found == window.gauges.end()) return std::nullopt;
    return static_cast<std::size_t>(found - window.gauges.begin());
}

}  // namespace

std::optional<std::string> Viewer::State::step_history(bool back) {
    if (!layout.history) return "no panel.cfg is shown";
    // An unfinished drag is dropped rather than recorded, so the step applies to the last finished
    // change.
    cancel_drag();
    const std::optional<PanelHistory::Change> stepped = back ? layout.history->undo() : layout.history->redo();
    if (!stepped) return back ? "nothing to undo" : "nothing to redo";
    if (std::optional<std::string> error = place(layout.history->text(), stepped->section)) return error;
    // Looked up after the placing, since the index counts the lines of the window now shown. A
    // line the step took away, as when an addition is undone, leaves nothing selected.
    layout.selected = line_of(shown->panel_window(), stepped->key);
    return std::nullopt;
}

std::optional<std::string> Viewer::undo() { return state_->step_history(true); }
std::optional<std::string> Viewer::redo() { return state_->step_history(false); }

// A negative count becomes 0, which add_gauge takes as no grid.
void Viewer::set_snap(int grid_units) { state_->layout.snap_grid = std::max(0, grid_units); }
int Viewer::snap() const { return state_->layout.snap_grid; }

const std::vector<GaugeChoice>& Viewer::gauge_choices() {
    State& state = *state_;
    if (!state.layout.choices) {
        // The empty list is put in place before the modules are listed, so a failed listing is
        // kept as empty instead of being tried again at each call.
        state.layout.choices.emplace();
        if (state.shown && state.shown->panel) {
            const std::vector<std::filesystem::path> folders =
                gaugehost::modules_folders(state.shown->request.gauges_folder, state.shown->request.path);
            try {
                *state.layout.choices =
                    gaugeview::gauge_choices(folders, state.layout.lister.value_or(gaugehost::this_program()));
            } catch (const panelhost::HostError&) {
                // No program to list them with: none to add.
            }
        }
    }
    return *state.layout.choices;
}

void Viewer::list_modules_with(const std::filesystem::path& program) {
    state_->layout.lister = program;
    // The list made by the former program is dropped, and the next gauge_choices() makes it anew.
    state_->layout.choices.reset();
}

std::optional<PIXPOINT> Viewer::default_size(const GaugeChoice& choice) const {
    const State& state = *state_;
    if (!state.shown || !state.shown->panel || choice.refused) return std::nullopt;
    const gaugehost::WindowSizing sizing = state.sizing();
    const auto width = static_cast<std::int32_t>(choice.default_width);
    // Starts as a square, which stays where the bitmap's size is unknown. Otherwise the height
    // follows the bitmap's shape: a width of 100 units at 2 pixels a unit is 200 pixels, a 50 by
    // 25 bitmap makes that 100 pixels high, and so 50 units.
    PIXPOINT drawn = sizing.size_px(PIXPOINT{width, width});
    if (choice.bitmap_px && choice.bitmap_px->x > 0) {
        drawn.y = panelhost::scaled_size(choice.bitmap_px->y, double(drawn.x) / choice.bitmap_px->x);
    }
    // The width is returned as given, not converted to pixels and back, which could round it.
    return PIXPOINT{width, design_distance(sizing, drawn).y};
}

std::optional<std::string> Viewer::add_gauge(std::size_t choice, PIXPOINT point) {
    State& state = *state_;
    if (!state.layout.on) return "gauges are added in layout mode (L)";
    const std::vector<GaugeChoice>& choices = gauge_choices();
    if (choice >= choices.size()) return "no gauge " + std::to_string(choice + 1) + " to add";
    const GaugeChoice& chosen = choices[choice];
    if (chosen.refused) return chosen.module + ".gau: " + *chosen.refused;
    state.cancel_drag();
    // Converted to design units first and then put on the grid, as the grid is counted in design
    // units.
    PIXPOINT at = gaugeview::design_point(state.sizing(), point);
    if (const int grid = state.layout.snap_grid; grid > 0) {
        at = {on_grid(at.x, grid), on_grid(at.y, grid)};
    }
    std::string key;
    const auto add = [&](gaugehost::PanelText& text) {
        // No width or height is given, so the line takes the default size. The key is chosen by
        // the text, and kept outside the lambda to find the new line once the window is placed.
        key = text.add(state.section(), {.module = chosen.module, .gauge = chosen.gauge, .position = at});
        return key;
    };
    if (std::optional<std::string> error = state.change(add)) return error;
    if (std::optional<std::string> error = state.place(state.layout.history->text())) return error;
    state.layout.selected = line_of(state.shown->panel_window(), key);
    return std::nullopt;
}

std::optional<std::string> Viewer::remove_selected() {
    State& state = *state_;
    if (!state.layout.on || !state.layout.selected) return nothing_selected;
    state.cancel_drag();
    // Copied, because the key is still needed while the text changes and for the history's entry.
    const std::string key = state.shown->panel_window().gauges[*state.layout.selected].key;
    const auto remove = [&](gaugehost::PanelText& text) {
        text.remove(state.section(), key);
        return key;
    };
    if (std::optional<std::string> error = state.change(remove)) return error;
    // Cleared before the placing, since the index would then mean the next gauge, or lie past the
    // end.
    state.layout.selected.reset();
    return state.place(state.layout.history->text());
}

std::optional<PIXPOINT> Viewer::design_point(PIXPOINT point) const {
    const State& state = *state_;
    if (!state.shown) return std::nullopt;
    if (state.shown->panel) return gaugeview::design_point(state.sizing(), point);
    const int scale = state.controls.scale;
    // Rounded down, not towards zero, so points left of or above the picture fall outside it: at
    // scale 2, -1 gives -1 where integer division would give 0.
    return PIXPOINT{static_cast<int>(std::floor(double(point.x) / scale)),
                    static_cast<int>(std::floor(double(point.y) / scale))};
}

std::optional<std::filesystem::path> Viewer::panel_path() const {
    if (!state_->layout.history) return std::nullopt;
    return state_->layout.history->path();
}

bool Viewer::panel_unsaved() const { return state_->layout.history && state_->layout.history->unsaved(); }

bool Viewer::panel_changed_on_disk() const {
    return state_->layout.history && state_->layout.history->changed_on_disk();
}

bool Viewer::newly_changed_on_disk() {
    LayoutState& layout = state_->layout;
    const bool changed = panel_changed_on_disk();
    const bool newly = changed && !layout.told_changed_on_disk;
    // Remembers the last answer, so a change is told once and can be told again after it has
    // cleared: changed, changed, unchanged, changed gives true, false, false, true.
    layout.told_changed_on_disk = changed;
    return newly;
}

std::optional<std::string> Viewer::save_panel() {
    State& state = *state_;
    if (!state.layout.history) return "no panel.cfg is shown";
    // Only finished changes are written; a drag still held is put back first, so that the picture
    // agrees with the file.
    state.cancel_drag();
    try {
        state.layout.history->save();
    } catch (const panelhost::HostError& error) {
        return error.what();
    }
    // Only after a write that succeeded, so that a later change on disk is told as new.
    state.layout.told_changed_on_disk = false;
    return std::nullopt;
}

std::optional<std::string> Viewer::reload_panel() {
    State& state = *state_;
    if (!state.layout.history || !state.shown) return "no panel.cfg is shown";
    state.cancel_drag();
    // Taken before the text is replaced, so that the same window is asked for in the text read
    // again.
    const std::string shown_section = state.section();
    try {
        state.layout.history->reload(shown_section);
    } catch (const gaugehost::PanelError& error) {
        return error.what();
    }
    state.layout.told_changed_on_disk = false;
    const std::optional<std::string> error = state.place(state.layout.history->text(), shown_section, false);
    if (!error) return std::nullopt;
    // A file that cannot be shown (one without windows) is not taken: what was shown stays.
    state.layout.history->undo();
    return error;
}

}  // namespace gaugeview
