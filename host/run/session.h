// The host's one run sequence, shared by every way of running gauges (the command line's
// single gauge and panel window, and whatever records or shows frames): a set of open
// gauges placed in a panel window, driven step by step as the simulator drives them.
//
//   open each placed gauge (load, query), set tokens, failures and night, install (install,
//   initialize), frame() as often as wanted (update, generate), mouse actions and hovers at
//   panel points, compose (draw, copy into the window), kill, unload.
//
// A single gauge is a panel of one gauge at (0, 0), whose window is the gauge's own size:
// its panel pixels are its drawn pixels.
//
// A gauge that misuses the host stops the whole session by default, as a run does; a
// session that closes misusing gauges instead (a live view) closes that gauge, keeps its
// error and its place, and runs the others on (misuse_policy.h). The aircraft the gauges
// drive, and the record of what it met, are the session's timeline (timeline.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "base/kept_records.h"
#include "draw/closed_mark.h"
#include "draw/lit.h"
#include "host.h"
#include "load/dib.h"
#include "run/composition.h"
#include "run/misuse_policy.h"
#include "run/timeline.h"

namespace panelhost {

// A gauge as a panel places it.
struct GaugePlacement {
    std::filesystem::path module;
    std::optional<std::string> gauge;      // none: the module's first gauge
    PIXPOINT position{};                   // its top-left corner in panel pixels
    // The drawn width and height. Given both, the gauge is stretched: its x scale is the
    // width over its background's, its y scale the height over the background's. Given the
    // width alone, both scales are the width's.
    std::optional<std::int32_t> width_px;
    std::optional<std::int32_t> height_px;
    double scale = 1.0;  // the drawing scale, on both axes, where no width is given
};

// The window the gauges are composed into.
struct PanelLook {
    std::optional<PIXPOINT> size_px;  // none: just large enough for the gauges from (0, 0)
    std::optional<Rgba> background;   // none: transparent where no gauge draws
    // The window's background bitmap, stretched to the window's size and drawn over the
    // colour; its pure black pixels are see-through, transparent in the picture whatever the
    // colour. Not empty.
    std::optional<Pixels> background_picture;
};

// What a session keeps for its outputs of the journal (the service calls and key events its
// gauges make) and of its timeline (the key events as the aircraft met them, and the tokens
// the aircraft moved), each kind up to a number: a report lists them, a summary counts them,
// a live view shows the latest. Every record is counted, and every key event reaches the
// aircraft, whatever is kept.
struct Keeping {
    std::size_t journal_calls = most_records_kept;
    std::size_t journal_key_events = most_records_kept;
    std::size_t timeline = most_records_kept;  // key events and token changes, each
    KeptEnd timeline_end = KeptEnd::first;
};

// Why a window of the size cannot be drawn: "the window would be 8192 x 8192 pixels, more
// than the 33554432 the host draws"; none where it can.
std::optional<std::string> too_large_to_draw(std::int64_t width_px, std::int64_t height_px);

class Session {
  public:
    using Placed = PlacedGauge;
    // Where a mouse action or hover at a panel point lands: the topmost gauge whose mouse
    // areas hold the point (none: no gauge's), and the point in that gauge's drawn pixels.
    struct Target {
        const Placed* placed = nullptr;
        PIXPOINT gauge_point{};
    };
    struct MouseOutcome {
        Target target;
        MouseAction action;  // nothing where no gauge was reached
    };
    struct HoverOutcome {
        Target target;
        Hover hover;
    };
    // A drag as the button holds it: every later point goes to the area where it began.
    // It holds while its gauge stays open: a gauge closed for misuse takes it along.
    struct HeldDrag {
        HeldDrag() = default;
        // The drag that `outcome`, the drag at its first point, began.
        explicit HeldDrag(const MouseOutcome& outcome)
            : gauge(outcome.target.placed ? outcome.target.placed->gauge : nullptr),
              area(outcome.action.area),
              list(outcome.action.list) {}
        Gauge* gauge = nullptr;  // none: it began over no gauge's areas
        const MouseArea* area = nullptr;
        std::uint64_t list = 0;  // the install of the area's list (MouseAction::list)
    };
    using TimedKeyEvent = panelhost::TimedKeyEvent;
    using TokenChange = panelhost::TokenChange;
    using ClosedGauge = panelhost::ClosedGauge;
    static constexpr int default_rate_per_second = 18;

    explicit Session(PanelLook look = {}, const Keeping& keeping = {});

    // Loads the module (once for every placement of it), opens the gauge and sets its
    // scale. Throws HostError for a module that cannot be loaded, a gauge it does not hold,
    // a width or height where the module has no background bitmap, or a height without a
    // width.
    Gauge& open(const GaugePlacement& placement);

    // Before install. The aircraft keeps each token given until a key event moves it.
    void set_tokens(const std::vector<TokenGiven>& tokens);
    // The clock's rate in frames per second (above 0).
    void set_rate(int frames_per_second) { rate_ = frames_per_second; }
    int rate() const { return rate_; }
    void store_fuel_as(FuelStorage storage) { timeline_.aircraft().store_fuel_as(storage); }
    // Failures and night take effect at the next draw, installed or not.
    void fail(FailureSystem system) { host_.failures().fail(system); }
    void repair(FailureSystem system) { host_.failures().repair(system); }
    // At night the window's background and the gauges' unlit elements are drawn dimmed.
    void set_night(bool night);
    void set_on_misuse(OnMisuse on_misuse) { misuse_.set(on_misuse); }
    // Before install: the simulator's side of an earlier session goes on here: its token
    // values, the aircraft as it stands, the clock and the key events and token changes met
    // so far, as the earlier session kept them. How the gauges are drawn (failures, night) is
    // not carried.
    void carry_on_from(const Session& earlier);

    // Each throws HostError naming what the module did wrong, unless misusing gauges are
    // closed (see OnMisuse).
    // Installs and initializes every gauge, in the order opened.
    void install();
    // One frame of the clock: the aircraft takes the key events sent since the last frame
    // and steps by one frame period, then every gauge is updated, generated with the
    // frame's number (0 first) and drawn, and the window composed.
    const Pixels& frame();
    // Whether another frame would change no gauge's picture: its elements all settled.
    bool settled() const;
    // The clock's time at the next frame, in seconds from the first.
    double seconds() const { return static_cast<double>(frames_) / rate_; }
    std::uint32_t frames() const { return frames_; }
    MouseOutcome click(PIXPOINT panel_point);
    MouseOutcome drag(PIXPOINT panel_point);
    HoverOutcome hover(PIXPOINT panel_point) const;
    // A held drag: its first point is drag()'s, which makes it; every later point, wherever
    // it lies, goes to the area under the first, while its gauge is open.
    MouseOutcome drag_on(const HeldDrag& held, PIXPOINT panel_point);
    // The window's background, then every gauge drawn by its draw routine and copied into
    // the window at its place, in the order opened, then the closed gauges' marks: the
    // window's picture. Throws HostError for a window too large to draw.
    const Pixels& compose();
    // Every gauge's kill routine.
    void kill();
    // Closes every gauge and unloads the modules: what the host still held, per gauge in
    // the order opened.
    std::vector<std::vector<std::string>> unload();
    // Closes every open gauge with this error, as a ModuleFault does: no module code runs
    // for them again, and each is marked at its place.
    void close_all(const std::string& error) { misuse_.close_all(error); }
    const std::vector<ClosedGauge>& closed() const { return misuse_.closed(); }
    // Takes back a gauge opened but not yet installed, as if it had not been opened: a panel
    // that finds, once the gauge is open, that it cannot draw it (no default width, a box
    // too large) marks it unopened instead.
    void withdraw(Gauge& gauge);
    // A gauge that could not be opened (its module not found or not a gauge module, or
    // without that gauge), marked at its place as a closed one is, with its name as given
    // ("module!gauge").
    void mark_unopened(ClosedGauge unopened) { misuse_.mark_unopened(std::move(unopened)); }
    const std::vector<Placed>& gauges() const { return placed_; }
    // Moves an open gauge to another place in the window: the next compose draws it there,
    // and the mouse finds it there. False where the gauge is not open here.
    bool move(const Gauge& gauge, PIXPOINT position);
    // Every token the installed gauges' elements read.
    std::set<std::uint32_t> tokens_read() const;
    // The window's size: as the look gives it, or else the gauges' extent once installed.
    PIXPOINT size_px() const;
    const Pixels& picture() const { return picture_; }
    // Which composition the picture is: a number of its own for every compose() of any
    // session, so that what shows the picture can tell one composed anew from one it showed.
    std::uint64_t composition() const { return composition_; }
    // Where the last compose() may have changed the picture it began from (see Composition),
    // the whole window where it was composed whole, and which composition that picture was.
    PaintedSince painted() const { return {.composition = painted_since_, .boxes = composed_.painted()}; }
    Host& host() { return host_; }
    const Host& host() const { return host_; }
    Aircraft& aircraft() { return timeline_.aircraft(); }
    const Aircraft& aircraft() const { return timeline_.aircraft(); }
    // The timeline as kept.
    const std::vector<TimedKeyEvent>& key_events() const { return timeline_.key_events(); }
    const std::vector<TokenChange>& token_changes() const { return timeline_.token_changes(); }
    // Every key event and token change the timeline met, kept or not.
    std::uint64_t key_events_met() const { return timeline_.key_events_met(); }
    std::uint64_t token_changes_met() const { return timeline_.token_changes_met(); }

  private:
    Target target(PIXPOINT panel_point) const;
    // The open gauge's placement; placed_.end() where it is not open here.
    std::vector<Placed>::iterator find_placed(const Gauge* gauge);
    // The call for every open gauge's placement in the order opened, each guarded.
    template <class Call>
    void for_each_gauge(Call&& call, bool kill_when_closed = true);
    MouseOutcome act(PIXPOINT panel_point, bool drag);
    // The action `call` gets from the target's gauge at its point, guarded, with the key
    // events it sent taken: the outcome, or none where the gauge closed meanwhile.
    template <class Call>
    MouseOutcome act_on(const Target& target, Call&& call);
    // Hands the journal's key events not yet taken to the aircraft, as met now.
    void absorb_key_events() { timeline_.absorb_key_events(host_.journal(), frames_, seconds()); }
    // The background picture stretched to the window's size, dimmed at night.
    const Pixels& background_picture(PIXPOINT size_px);

    Host host_;
    PanelLook look_;
    LoadedModules modules_;
    std::vector<Placed> placed_;
    MisusePolicy misuse_{host_, modules_, placed_};
    std::vector<ClosedMark> closed_marks_;  // the closed gauges' marks, each made when first drawn
    // The background picture as last stretched, made anew only when the window's size changes.
    struct StretchedBackground {
        PIXPOINT size_px;
        Lit picture;
    };
    std::optional<StretchedBackground> stretched_background_;
    Composition composed_;  // what picture_ was composed from
    std::uint32_t frames_ = 0;
    int rate_ = default_rate_per_second;
    bool night_ = false;
    Pixels picture_;
    std::uint64_t composition_ = 0;  // none yet
    std::uint64_t painted_since_ = 0;
    Timeline timeline_;
};

}  // namespace panelhost
