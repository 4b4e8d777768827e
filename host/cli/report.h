// The report of a run, single gauge or panel window, built from the fact tree as the run
// goes: the panel and where each gauge lies in it, each gauge's element tree and mouse
// areas while installed, what the mouse did and what the hover showed, what the modules
// asked of the host (journal, key events) and what the host still held at unload. --json
// prints it whole; a run without --json or --png prints its one-line summary.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "facts/fact_tree.h"
#include "panel/panel.h"
#include "run/run_plan.h"

namespace gaugehost {

using panelhost::Fact;

// How many of the key events sent the summary lists; it counts the rest.
inline constexpr std::size_t key_events_summarised = 10;

// What a run's session keeps for its report: all that --json lists, each kind up to its cap,
// or, for the summary, its first key events.
panelhost::Keeping kept_for_report(bool json);

class Report : public panelhost::RunObserver {
  public:
    // `panel_file` and `window`: the panel.cfg and its section, none for a single gauge.
    // `opened`: where each gauge the session holds came from, in its order, and the lines it
    // marked as not opened; made before the run, and outliving the report with the
    // panel.cfg's model that its lines point into. `json`: whether the session keeps what
    // --json lists (kept_for_report).
    Report(const panelhost::Session& session, std::optional<std::string> panel_file, std::optional<std::string> window,
           const OpenedWindow& opened, bool json);

    void acted(const panelhost::MouseStep& step, const panelhost::Session::MouseOutcome& outcome) override;
    void hovered(PIXPOINT point, const panelhost::Session::HoverOutcome& outcome) override;
    void composed(const panelhost::Session& session) override;
    void unloaded(const std::vector<std::vector<std::string>>& held) override;
    void recording_cut(const std::string& path, const panelhost::AnimatedPng& animation) override;

    // The whole report; the journal and the key events as the host holds them at the end.
    Fact finish(const panelhost::Journal& journal) const;
    // The run in one line: the gauge (or the window and its number of gauges), its size,
    // the updates, the key events sent and the hover's result.
    std::string summary(const panelhost::Journal& journal) const;
    // Where what the run made was cut short, one line each: the recording at its limit, and
    // with --json each kind of the journal and the timeline past its cap.
    std::vector<std::string> cut_short(const panelhost::Journal& journal) const;
    // The tokens that the run's gauges read, as installed.
    const std::set<std::uint32_t>& tokens_read() const { return tokens_read_; }
    // Each gauge the session closed for misusing the host while it ran, as a problem of its
    // line.
    std::vector<PanelProblem> closed_problems() const;

  private:
    // A gauge the session held before the run, as it was then.
    struct Opened {
        const panelhost::Gauge* gauge;  // valid while the session holds it open
        std::string name;
        PIXPOINT position;
        GaugeOrigin origin;
        const PlacedGauge* line;  // none for the single-gauge command
    };
    // A gauge marked in its place, closed while running (`opened`) or never opened (`line`).
    struct Marked {
        const panelhost::Session::ClosedGauge& closed;
        const Opened* opened;
        const PlacedGauge* line;
    };

    const Opened& opened_of(const panelhost::Gauge& gauge) const;
    // For each of `closed`, the index in `candidates` (indices into opened_) of the gauge it
    // is: the first of its name and place that no closed gauge before it took. The session
    // keeps a closed gauge's name and place, not the gauge.
    std::vector<std::size_t> matched(std::span<const panelhost::Session::ClosedGauge> closed,
                                     const std::vector<std::size_t>& candidates) const;
    std::vector<Marked> marked() const;
    // The gauge a mouse action or hover reached, by name and panel.cfg line; null fields
    // where it reached none.
    void add_target(Fact& fact, const panelhost::Session::Target& target) const;

    const panelhost::Session& session_;
    std::vector<Opened> opened_;                 // in the session's order before the run
    std::vector<const PlacedGauge*> unopened_;  // the lines the session marked before the run, in its order
    std::optional<std::string> window_;
    bool json_;
    std::optional<std::string> recording_cut_;
    Fact panel_ = Fact::record();
    std::vector<Fact> gauges_;      // of the gauges composed, in the session's order then
    std::vector<std::size_t> composed_;  // their indices into opened_
    std::size_t closed_when_composed_ = 0;
    Fact actions_ = Fact::list();
    std::optional<Fact> hover_;
    std::string subject_;      // for the summary: the gauge, or the window and its file
    PIXPOINT size_px_{};       // the window's, once composed
    std::string hover_words_;  // the hover's result in words; empty without a hover
    std::set<std::uint32_t> tokens_read_;
};

}  // namespace gaugehost
