// The --json report of one run: what the gauge is (name, size, element tree, mouse areas),
// what the mouse did, and what the module asked of the host (journal, key events). The
// tree and the areas are taken while the gauge is installed, the journal at the end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gauge.h"
#include "journal.h"
#include "options.h"

namespace gaugehost {

class Report {
public:
    explicit Report(const panelhost::Gauge& gauge);

    void mouse_action(MouseStep::Kind kind, PIXPOINT point, const panelhost::MouseAction& result);
    void hover(PIXPOINT point, const panelhost::Hover& result);
    // Takes the element tree as the last update left it, and the registered mouse areas.
    void installed_gauge();
    // What the host still held when the module was unloaded; the gauge is gone from here on.
    void left_allocated(std::vector<std::string> held) { left_allocated_ = std::move(held); }

    std::string finish(const panelhost::Journal& journal) const;

private:
    struct Element {
        std::size_t depth;
        std::string kind;
        std::int32_t resource_id;
        PIXPOINT position;
        std::uint32_t image_flags;
        bool drawn;
        std::vector<std::uint32_t> tokens;
        std::optional<std::uint32_t> image, images;          // icons
        std::optional<double> x_value, y_value;              // sliders
        std::optional<PIXPOINT> top_left;                    // sliders, drawn pixels
        std::optional<double> value;                         // needles, strings
        std::optional<double> degrees;                       // needles
        std::optional<std::string> text;                     // strings
    };
    struct Area {
        std::string kind;
        std::int32_t left, top, right, bottom;  // drawn pixels; right and bottom exclusive
        Cursor cursor;
        std::uint32_t help_id, mouse_flags, event;
        bool mouse_function;
    };
    struct Action {
        MouseStep::Kind kind;
        PIXPOINT point;
        panelhost::MouseAction::Kind result;
        std::uint32_t event;
        std::int32_t function_result;
    };
    struct HoverResult {
        PIXPOINT point;
        bool over_area;
        Cursor cursor;
        std::uint32_t help_id;
    };

    const panelhost::Gauge& gauge_;
    std::string module_path_;
    std::string gauge_name_;
    double scale_ = 1.0;
    PIXPOINT size_{};
    std::vector<Element> elements_;
    std::vector<Area> areas_;
    std::vector<Action> actions_;
    std::optional<HoverResult> hover_;
    std::vector<std::string> left_allocated_;
};

}  // namespace gaugehost
