// A panel.cfg's text, edited line by line so that every byte not edited stays as it was:
// comments, blank lines, other sections, the order of keys, the spacing of lines not edited,
// CRLF or LF line ends, a UTF-8 byte-order mark and a last line without a line end. The
// lines are found as the reader finds them (parse_panel_file of text() gives the model back),
// and an edit whose line would not read back as the gauge given is refused.
//
// A value type: an editor keeps earlier versions for its undo by copying it.
#pragma once

#include <string>
#include <string_view>

#include "panel/panel_config.h"

namespace gaugehost {

class PanelText {
  public:
    explicit PanelText(std::string text);

    const std::string& text() const { return text_; }

    // The gauge line `gauge.key` of the window section `section` (any case) gets gauge's
    // module!gauge and numbers, written in the form the line was written in: a line of
    // x, y stays two numbers unless gauge gives w, a line of x, y, w stays three unless
    // gauge gives h; a line's trailing field (unless gauge gives one) and its comment are
    // kept; its spacing after each comma kept, and where the line has one style, a field it
    // gains is written in it; a number whose value is unchanged keeps its digits. Throws
    // PanelError for an unknown section or key, a key on two lines of the window, a trailing
    // field without w and h before it, or a gauge that its line would not read back as.
    void set(std::string_view section, const PlacedGauge& gauge);
    // A new line gaugeNN=... after the window's last gauge line (or after the section's last
    // key line where it has none, or after the section's line), NN one more than the
    // window's highest (two digits at least, as gauge00), with the file's line end (CRLF or
    // LF; CRLF in a file without one), spaced as the gauge line before it where it has one
    // style. Returns the key. Throws PanelError as set does.
    std::string add(std::string_view section, const PlacedGauge& gauge);
    // Deletes the line, its line end with it (for a last line without one, the line end
    // before it, so that the file still ends as it did). Throws PanelError for an unknown
    // section or key, or a key on two lines of the window.
    void remove(std::string_view section, std::string_view key);

  private:
    std::string text_;
};

}  // namespace gaugehost
