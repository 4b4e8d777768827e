// The report of a run, single gauge or panel window, built from the fact tree as the run
// goes: the panel and where each gauge lies in it, each gauge's element tree and mouse
// areas while installed, what the mouse did and what the hover showed, what the modules
// asked of the host (journal, key events) and what the host still held at unload. --json
// prints it whole; a run without --json or --png prints its one-line summary.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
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
    // `origins`: each gauge's, in the order the session opened them. `json`: whether the
    // session keeps what --json lists (kept_for_report).
    Report(const panelhost::Session& session, std::optional<std::string> panel_file, std::optional<std::string> window,
           std::vector<GaugeOrigin> origins, bool json);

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

  private:
    // The gauge a mouse action or hover reached, by name and panel.cfg line; null fields
    // where it reached none.
    void add_target(Fact& fact, const panelhost::Session::Target& target) const;
    Fact line_of(std::size_t gauge) const;

    const panelhost::Session& session_;
    std::vector<GaugeOrigin> origins_;
    bool json_;
    std::optional<std::string> recording_cut_;
    Fact panel_ = Fact::record();
    std::vector<Fact> gauges_;  // in the session's order
    Fact actions_ = Fact::list();
    std::optional<Fact> hover_;
    std::string subject_;      // for the summary: the gauge, or the window and its file
    PIXPOINT size_px_{};       // the window's, once composed
    std::string hover_words_;  // the hover's result in words; empty without a hover
    std::set<std::uint32_t> tokens_read_;
};

}  // namespace gaugehost
