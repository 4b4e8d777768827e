// The side panel's words on the built modules and the example panel: the tokens the gauges
// read, and behind the toggle the unused slots of their records too (the readout's further
// two, the levers' unmoving axis); whether the airspeed is offered;
// the selector by its positions.
#include <gtest/gtest.h>

#include "aircraft/aircraft.h"
#include "printers.h"
#include "viewed_files.h"

namespace {

using gaugeview::Viewer;
using namespace viewer_test;

std::vector<std::string> labels(const std::vector<gaugeview::SideLine>& lines) {
    std::vector<std::string> labels;
    for (const gaugeview::SideLine& line : lines) labels.push_back(line.label);
    return labels;
}

TEST(ViewerSideTokens, TheTokensReadAreListedAndTheReadoutsUnusedSlotsOnlyWithAllTokens) {
    using Labels = std::vector<std::string>;
    const Labels panel_tokens = {"61 airspeed",    "128 power lever",   "129 prop lever",
                                 "130 condition lever", "307 fuel",   "331 gear handle",
                                 "332 nose gear leg", "333 left gear leg", "334 right gear leg"};
    Labels every_panel_token = {"0 (unused slot)", "1 (unused slot)"};
    every_panel_token.insert(every_panel_token.end(), panel_tokens.begin(), panel_tokens.end());
    const struct {
        const char* module;  // "panel": the example panel
        bool all_tokens;
        Labels tokens;
        std::size_t hidden;
        bool airspeed_read;
    } cases[] = {
        {"speeddial", false, {"61 airspeed"}, 2, true},
        {"speeddial", true, {"0 (unused slot)", "1 (unused slot)", "61 airspeed"}, 0, true},
        {"wheellamps", false, {"332 nose gear leg", "333 left gear leg", "334 right gear leg"}, 0, false},
        {"wheellamps", true, {"332 nose gear leg", "333 left gear leg", "334 right gear leg"}, 0, false},
        // The levers' horizontal axis: token 0 at scale 0, which moves them by nothing.
        {"powerquad", false, {"128 power lever", "129 prop lever", "130 condition lever"}, 1, false},
        {"powerquad", true, {"0 (unused slot)", "128 power lever", "129 prop lever", "130 condition lever"}, 0, false},
        {"wheelhandle", false, {"331 gear handle"}, 0, false},
        {"ignitepanel", false, {"307 fuel"}, 0, false},
        {"splitswitch", false, {}, 0, false},
        {"panel", false, panel_tokens, 2, true},
        {"panel", true, every_panel_token, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.module) + (c.all_tokens ? ", all tokens" : ", tokens read"));
        Viewer viewer;
        ASSERT_TRUE(opens(viewer, c.module == std::string("panel") ? example_panel_request() : module_request(c.module)));
        viewer.set_all_tokens(c.all_tokens);
        const gaugeview::SidePanel side = viewer.side_panel();
        EXPECT_EQ(labels(side.tokens), c.tokens);
        EXPECT_EQ(side.tokens_hidden, c.hidden);
        EXPECT_EQ(side.airspeed_read, c.airspeed_read);
        EXPECT_EQ(viewer.airspeed_read(), c.airspeed_read);
    }
}

// The selector's buttons, N at the left and D at the right, name its position; the toggle
// (0 and 12, the values they send) name its position.
TEST(ViewerSideTokens, TheSelectorIsNamedByItsPosition) {
    Viewer viewer;
    ASSERT_TRUE(opens(viewer, module_request("splitswitch")));
    const struct {
        std::optional<PIXPOINT> clicked;
        const char* selector;
    } steps[] = {{std::nullopt, "N (0)"}, {PIXPOINT{25, 10}, "D (12)"}, {PIXPOINT{5, 10}, "N (0)"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.selector);
        if (step.clicked) {
            viewer.press(*step.clicked);
            viewer.release();
        }
        viewer.tick();
        EXPECT_EQ(line_value(viewer.side_panel().aircraft, "selector"), step.selector);
    }
}

TEST(ViewerSideTokens, OnlyTheSelectorsTwoValuesArePositions) {
    const struct {
        std::int32_t value;
        std::optional<std::string_view> position;
    } cases[] = {{0, "N"}, {12, "D"}, {1, std::nullopt}, {11, std::nullopt}, {-12, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(panelhost::selector_position(c.value), c.position);
    }
}

}  // namespace
