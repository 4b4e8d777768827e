// gaugeview's model: what the viewer window shows and does, without the window. It holds a
// run session of the gauges opened (one module's gauge, or a panel.cfg window), runs its
// clock one frame per tick with the simulated aircraft, turns the pointer's position and
// button into hovers, clicks and held drags, and carries out the designer's controls. The
// window (window.cpp) only turns messages into these calls and draws what this returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grips.h"
#include "draw/apng.h"
#include "draw/raster.h"
#include "run/composition.h"
#include "gauge_choices.h"
#include "host_records.h"
#include "scenario/scenario.h"

namespace gaugeview {

// What to open: one module's gauge, or one window of a panel.cfg.
struct ViewRequest {
    std::filesystem::path path;                            // a .gau, or a panel.cfg
    bool panel = false;                                    // whether `path` is a panel.cfg
    std::optional<std::string> gauge;                      // module: none, its first gauge
    // panel: the window's section name, title or ident, in any case; none: the file's first
    std::optional<std::string> window;
    // panel: where its modules are; none: where the simulator looks (gaugehost::modules_folders)
    std::optional<std::filesystem::path> gauges_folder;
};

// What the viewer starts in, as the command line gives it: every opening of the aircraft as
// at the start (the first, and a reset) is given it.
struct StartState {
    std::vector<panelhost::TokenGiven> tokens;  // set before install, each held until a key event moves it
    std::optional<double> airspeed_knots;       // held from the first frame
    // Played on the window's clock from its first frame; from its start again at a reset,
    // and going on where it is at a new scale or another window, a drag it holds let go of.
    std::vector<panelhost::ScenarioStep> scenario;
    std::string scenario_name;  // its file's name, which the side panel and the saved actions name
    // The scale its points are the picture's pixels at, as gaugehost's --scale: at another
    // scale shown, they are moved to it.
    int scenario_scale = 1;
};

inline constexpr int smallest_scale = 1;
inline constexpr int largest_scale = 4;
inline constexpr double airspeed_step_knots = 10.0;
inline constexpr std::uint32_t airspeed_token = 61;
// How many of the latest key events the side panel lists.
inline constexpr std::size_t key_events_listed = 8;

// What the pointer shows at a point of the picture.
struct PointerLook {
    Cursor cursor = Cursor::none;  // none and normal: the system arrow
    // What a click or a drag there does and the help identifier, one item a line
    // ("click: gear handle, toggles (event 0x10022)", "help 0xa014"; see tooltip.h); empty:
    // no tooltip.
    std::string tooltip;
    // In layout mode, what a press there takes hold of: the selected gauge's handle, or a
    // gauge's body; none over no gauge.
    std::optional<Grip> layout_grip;
};

// The gauge selected in layout mode.
struct LayoutSelection {
    std::size_t index;  // of the window's gauge lines, in line order
    // Its line as the panel.cfg's text now holds it: "gauge03=wheelhandle!wheelhandle, 540, 100, 15, 75".
    std::string line;
    DesignBox box;  // in the window's design units
    PIXPOINT position_px;  // its box in the picture
    PIXPOINT size_px;
};

// Where a snap holds an edge of the gauge dragged, in the picture: an upright line at
// x = at_px, or a level one at y = at_px.
struct GuideLine {
    bool upright;
    int at_px;
    bool to_edge;  // an edge of the window or of a gauge; false: a line of the grid

    bool operator==(const GuideLine&) const = default;
};

// One line of the side panel: a label and its value now.
struct SideLine {
    std::string label;
    std::string value;
};
struct SidePanel {
    // A panel's window shown: its section, title and ident, and its background's file and
    // size, or what keeps it from being drawn.
    std::vector<SideLine> window;
    // What opening a panel's window found, every problem, as gaugehost tells it
    // ("panel.cfg:7: ...", "warning: panel.cfg:3: ...").
    std::vector<std::string> problems;
    // The tokens the open gauges' elements read, or with all_tokens() every token their
    // records hold, the unused slots among them marked ("0 (unused slot)"); and how many the
    // first leaves out.
    std::vector<SideLine> tokens;
    std::size_t tokens_hidden = 0;
    // Whether an open gauge reads the airspeed (token 61): only then do its controls act.
    bool airspeed_read = false;
    // Gear handle and legs, levers, fuel, starter, and the selector by its position ("D (12)").
    std::vector<SideLine> aircraft;
    // The last key_events_listed sent, newest first: "frame 9", "0x10022 value 0: gear
    // handle toggled".
    std::vector<SideLine> key_events;
};

class Viewer {
  public:
    Viewer();
    ~Viewer();

    // Opens what the request names at the current scale, in place of what is open, with the
    // aircraft as at the start, the edits of what was open and their history dropped; where
    // it cannot, what is open stays, aircraft and all (its gauges installed afresh). Returns
    // the error as gaugehost words it ("notes.gau: not a gauge module: no MZ header",
    // "panel.cfg: no window named Window07; ..."). A panel's window opens with what can be
    // drawn: a gauge that cannot be opened is marked in its place, and every problem is
    // listed in the side panel. Refused while recording.
    std::optional<std::string> open(const ViewRequest& request);
    bool showing() const;
    // The window's title: the file shown ("wheellamps.gau", "panel.cfg, Window01 (Gear)"),
    // or "gaugeview" when nothing is.
    std::string title() const;

    // A panel's windows, each by its title, or its section name where it has none: first
    // those [Window Titles] names, in its order, then the others in the file's; none for a
    // module.
    std::vector<std::string> windows() const;
    // Which of windows() is shown; none for a module.
    std::optional<std::size_t> window_shown() const;
    // Shows another of the panel's windows at the current scale, going on from the
    // aircraft, the clock and the key events as they stand: one aircraft serves every
    // window. Refused while recording, for a window the panel lacks, for one too large at
    // the scale, and where no panel is shown.
    std::optional<std::string> show_window(std::size_t window);

    // One frame of the clock, unless paused.
    void tick();
    // One frame, paused or not.
    void step();
    void set_paused(bool paused);
    bool paused() const;
    int rate_per_second() const;
    // Frames of the clock since what is shown was opened or its aircraft reset.
    std::uint32_t frames() const;

    // The composed picture at the current scale; a gauge closed for misusing the host is
    // drawn marked at its place.
    const panelhost::Pixels& picture() const;
    // Another number each time the picture is composed anew, whatever is shown.
    std::uint64_t picture_composition() const;
    // Where the picture may differ from the composition before it.
    panelhost::PaintedSince picture_painted() const;

    // Points are in the picture's pixels.
    PointerLook pointer_at(PIXPOINT point) const;
    // The left button: down clicks once where the area answers a click and begins a held
    // drag where it answers a drag; every move while held drags on, wherever the pointer is.
    // In layout mode, down selects: the selected gauge's handle where the point is on one,
    // else the topmost gauge there, or none; held, it moves the gauge by its body, or its
    // edges by a handle, the aspect kept where asked, and the panel.cfg's line follows, one
    // change for the whole drag. A move returns why its point could not be taken.
    void press(PIXPOINT point);
    std::optional<std::string> move(PIXPOINT point, bool keep_aspect = false);
    void release();
    bool dragging() const;

    // Layout mode: the pointer and the arrows lay out the panel's window shown, in its
    // design units, instead of acting on the gauges, while the clock and the aircraft run
    // on. Refused where no panel is shown. Left, it lets go of its drag and its selection.
    std::optional<std::string> set_layout_mode(bool on);
    bool layout_mode() const;
    std::optional<LayoutSelection> selection() const;
    // Selects the window's gauge line of that index, or none.
    void select(std::optional<std::size_t> index);
    // The next gauge line after the selected one, or the one before, round the window's.
    void select_next(bool forwards);
    // A drag of layout mode let go of, the gauge where it was before.
    void cancel_drag();
    // The snaps that hold the edges of the gauge dragged.
    std::vector<GuideLine> guides() const;
    // The selected gauge moved by design units.
    std::optional<std::string> nudge(int x_units, int y_units);
    // Every change made to the panel.cfg in layout mode is undone in turn, and redone; the
    // window it was made in is shown, its gauge selected.
    std::optional<std::string> undo();
    std::optional<std::string> redo();
    // Snapping: to a grid of that many design units and to the edges of the window and of
    // the other gauges; 0 for none.
    void set_snap(int grid_units);
    int snap() const;

    // The gauges that can be added, listed when first asked for, from the folders the
    // panel's modules are found in; each module is loaded by `program` run with
    // --list-module (by default the program running: gaugeview, or gaugehost).
    const std::vector<GaugeChoice>& gauge_choices();
    void list_modules_with(const std::filesystem::path& program);
    // A gauge's size in the window's design units as a line without w or h places it.
    std::optional<PIXPOINT> default_size(const GaugeChoice& choice) const;
    // The choice added on a new line at the point, at its default size.
    std::optional<std::string> add_gauge(std::size_t choice, PIXPOINT point);
    std::optional<std::string> remove_selected();

    // The design point under the picture's point: a panel window's design units, a module's
    // pixels at scale 1; none where nothing is shown.
    std::optional<PIXPOINT> design_point(PIXPOINT point) const;

    // The panel.cfg shown and its edits: its file, whether its text differs from the file's, whether
    // the file changed on disk since it was read or written, and that told once a change.
    std::optional<std::filesystem::path> panel_path() const;
    bool panel_unsaved() const;
    bool panel_changed_on_disk() const;
    bool newly_changed_on_disk();
    // Writes the edited text over the file, whole or not at all, the first write of the
    // panel keeping the file as panel.cfg.bak; the error where it cannot.
    std::optional<std::string> save_panel();
    // The file read again, as a change that can be undone, the aircraft and the clock kept.
    std::optional<std::string> reload_panel();

    // Reopens what is shown at the new scale (1 to 4), the aircraft's state, the clock and
    // the key events kept; a gauge closed for misuse is opened afresh. Refused while
    // recording, and for a window too large to draw at that scale.
    std::optional<std::string> set_scale(int scale);
    int scale() const;
    // Both redraw the picture at once, the clock running or not.
    void set_night(bool night);
    bool night() const;
    void set_electrics_failed(bool failed);
    bool electrics_failed() const;
    // Token 61, held where it is put until put elsewhere, from the next frame on; never
    // below 0. Not a number leaves it as it is.
    void set_airspeed(double knots);
    void change_airspeed(double knots);
    double airspeed() const;
    // Whether an open gauge reads the airspeed (token 61).
    bool airspeed_read() const;
    // The aircraft as at the start: every token as first opened, no key events.
    std::optional<std::string> reset_aircraft();

    // Before open(): what the aircraft starts in.
    void set_start(StartState start);
    // Every action done since what is shown was opened or its aircraft reset, as a scenario
    // file's text that gaugehost plays to the same picture at the same frame: the start's
    // tokens, airspeed and failure at 0, then each click, held drag (a piece for each frame
    // the pointer moved), airspeed, failure and repair, and the given scenario's steps as
    // they acted, at the time of the frame they acted before; points at the scale shown.
    std::string actions_as_scenario() const;

    // Both return the error that kept the file from being written.
    std::optional<std::string> save_actions(const std::filesystem::path& file) const;
    std::optional<std::string> save_picture(const std::filesystem::path& png) const;
    // Records every frame of the clock from now until stopped into an animated PNG, each
    // shown for one frame period, written as the frames come and put in place at the stop;
    // past the file's limit no more frames are added, and the stop says so. A recording not
    // stopped leaves no file.
    void start_recording(const std::filesystem::path& png,
                         std::uint64_t limit_bytes = panelhost::default_recording_limit_bytes);
    std::optional<std::string> stop_recording();
    bool recording() const;

    SidePanel side_panel() const;
    // Whether the side panel lists every token the gauges' records hold, not only those read.
    void set_all_tokens(bool all);
    bool all_tokens() const;
    // Gauges closed because they misused the host, in the order closed, each with its error
    // as gaugehost words it; after a module fault, every gauge with the fault's message. A
    // panel's gauges that could not be opened are among its problems instead.
    std::vector<std::string> closed_gauges() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace gaugeview
