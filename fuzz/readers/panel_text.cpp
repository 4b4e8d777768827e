// Editing a panel.cfg's text, on any text: a gauge line the reader reads, set to what it
// reads as, leaves the text as it was; removed, the window reads as before without it; a
// gauge added and removed again leaves the text as it was.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/text_fields.h"
#include "panel/panel_config.h"
#include "panel/panel_text.h"

namespace {

using gaugehost::PanelText;
using gaugehost::PanelWindow;
using gaugehost::PlacedGauge;

// Each edit reads the file again: a few gauges show every kind of line and keep a long
// input within the time a run is given.
constexpr std::size_t gauges_edited = 8;

[[noreturn]] void violated(const PlacedGauge& gauge, const char* what) {
    std::fprintf(stderr, "panel text, %s at line %d: %s\n", gauge.key.c_str(), gauge.line, what);
    std::abort();
}

bool reads_the_same(const PlacedGauge& a, const PlacedGauge& b) {
    return a.key == b.key && a.module == b.module && a.gauge == b.gauge && a.position.x == b.position.x &&
           a.position.y == b.position.y && a.width == b.width && a.height == b.height && a.parameter == b.parameter;
}

std::vector<PlacedGauge> gauges_of(const std::string& text, const std::string& section) {
    for (const PanelWindow& window : gaugehost::parse_panel_file(text, "panel.cfg", ".").windows) {
        if (window.section == section) return window.gauges;
    }
    return {};
}

void edit(const std::string& text, const PanelWindow& window, const PlacedGauge& gauge) {
    PanelText set(text);
    set.set(window.section, gauge);
    if (set.text() != text) violated(gauge, "set to what it reads as, the text changed");

    PanelText removed(text);
    removed.remove(window.section, gauge.key);
    std::vector<PlacedGauge> expected = window.gauges;
    std::erase_if(expected, [&](const PlacedGauge& g) { return g.line == gauge.line; });
    const std::vector<PlacedGauge> left = gauges_of(removed.text(), window.section);
    if (!std::equal(left.begin(), left.end(), expected.begin(), expected.end(), reads_the_same)) {
        violated(gauge, "removed, the window's other gauges changed");
    }

    PanelText added(text);
    PlacedGauge copy = gauge;
    copy.key.clear();
    added.remove(window.section, added.add(window.section, copy));
    if (added.text() != text) violated(gauge, "added and removed again, the text changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t edited = 0;
    for (const PanelWindow& window : gaugehost::parse_panel_file(text, "panel.cfg", ".").windows) {
        for (const PlacedGauge& gauge : window.gauges) {
            const auto same_key = [&](const PlacedGauge& g) { return panelhost::lower(g.key) == panelhost::lower(gauge.key); };
            // A key on two lines is refused, as the edit would not know which line is meant.
            if (std::count_if(window.gauges.begin(), window.gauges.end(), same_key) > 1) continue;
            if (edited++ == gauges_edited) return 0;
            edit(text, window, gauge);
        }
    }
    return 0;
}
