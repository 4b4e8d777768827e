// The aircraft's timeline: the simulated aircraft of a session, which every key event its
// gauges send reaches, and the record of what the aircraft met, frame by frame: the key
// events as it took them and the tokens it moved. A report lists the records, a summary
// counts them, a live view shows the latest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "aircraft/aircraft.h"
#include "base/journal.h"
#include "base/kept_records.h"

namespace panelhost {

// A key event as the aircraft met it: the frame it came before, the clock's time then, and
// its effect (none: the aircraft does not know the event).
struct TimedKeyEvent {
    std::uint32_t frame;
    double seconds;
    KeyEvent event;
    std::optional<std::string_view> effect;
};

// A token the aircraft moved in a frame, with its new value.
struct TokenChange {
    std::uint32_t frame;
    double seconds;
    std::uint32_t token;
    std::string_view name;
    double value;
};

class Timeline {
  public:
    // The aircraft moves `tokens`; each kind of record is kept up to `most`, from `end`.
    Timeline(TokenStore& tokens, std::size_t most, KeptEnd end);

    // Hands the journal's key events not yet taken to the aircraft, each met at the frame
    // and time given.
    void absorb_key_events(Journal& journal, std::uint32_t frame, double seconds);
    // Moves the aircraft on by `period_seconds`, keeping every token it moved as moved in
    // the frame and at the time given.
    void step(double period_seconds, std::uint32_t frame, double seconds);
    // Goes on from an earlier timeline, its tokens already in this one's store: the
    // aircraft as it stands and the records met so far, as the earlier one kept them.
    void carry_on_from(const Timeline& earlier);

    Aircraft& aircraft() { return aircraft_; }
    const Aircraft& aircraft() const { return aircraft_; }
    // As kept.
    const std::vector<TimedKeyEvent>& key_events() const { return key_events_.records(); }
    const std::vector<TokenChange>& token_changes() const { return token_changes_.records(); }
    // Every key event and token change met, kept or not.
    std::uint64_t key_events_met() const { return key_events_.added(); }
    std::uint64_t token_changes_met() const { return token_changes_.added(); }

  private:
    Aircraft aircraft_;
    KeptRecords<TimedKeyEvent> key_events_;
    KeptRecords<TokenChange> token_changes_;
};

}  // namespace panelhost
