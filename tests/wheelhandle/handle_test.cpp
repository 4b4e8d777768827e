// The handle as the host drives it: the knob up for a token that compares equal to 0, down
// for every other value; a click anywhere in the click area sends the gear event, in either
// position, and changes nothing by itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "handle_gauge.h"
#include "base/module_call.h"
#include "printers.h"
#include "base/text_format.h"
#include "elements/icon.h"

namespace {

using namespace wheelhandle_test;
using panelhost::KeyEvent;
using panelhost::KeySource;
using panelhost::MouseAction;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

const struct {
    double token_value;
    std::uint32_t image;
} positions[] = {
    {0.0, knob_up},
    {-0.0, knob_up},
    {nan, knob_up},
    {-nan, knob_up},
    {std::numeric_limits<double>::denorm_min(), knob_down},
    {-std::numeric_limits<double>::denorm_min(), knob_down},
    {1e-300, knob_down},
    {0.5, knob_down},
    {1.0, knob_down},
    {16383.0, knob_down},
    {-1.0, knob_down},
    {std::numeric_limits<double>::max(), knob_down},
    {infinity, knob_down},
    {-infinity, knob_down},
};

TEST(WheelhandleHandle, CallbackReturnsExactlyZeroOrOneAndLeavesTheTokenRecordAlone) {
    HandleGauge g;
    g.host.journal().clear();  // the query at open
    for (const auto& p : positions) {
        SCOPED_TRACE("token value " + panelhost::number(p.token_value));
        // Everything but the value is a sentinel that the callback must not read or change.
        MODULE_VAR record;
        std::memset(&record, 0xcc, sizeof record);
        record.value.number = p.token_value;
        const MODULE_VAR before = record;
        const double image = panelhost::call_module(g.host.journal(), "handle update callback",
                                                    [&] { return g.handle.update_callback(&record); });
        EXPECT_EQ(image, p.image);
        EXPECT_FALSE(std::signbit(image));
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    }
    EXPECT_TRUE(g.host.journal().calls().empty());
}

TEST(WheelhandleHandle, KnobFollowsToken331AtEachUpdate) {
    HandleGauge g;
    g.gauge.install();
    for (const auto& p : positions) {
        SCOPED_TRACE("token value " + panelhost::number(p.token_value));
        EXPECT_EQ(g.image_for(p.token_value), p.image);
        // The host stored the token's value in the icon's own record.
        double stored;
        std::memcpy(&stored, &g.handle.token.value, sizeof stored);
        EXPECT_EQ(std::memcmp(&stored, &p.token_value, sizeof stored), 0);
    }
    g.gauge.kill();
}

TEST(WheelhandleHandle, AnswersToken331Only) {
    HandleGauge g;
    g.gauge.install();
    for (std::uint32_t other : {0u, 330u, 332u, 333u, 334u}) g.host.tokens().set(other, 16383.0);
    EXPECT_EQ(g.image_for(0.0), knob_up);
    EXPECT_EQ(g.image_for(16383.0), knob_down);
    g.gauge.kill();
}

// The click area spans x 0 to 24 and y 0 to 124: the slot and beyond it to the right and
// below, but not the part of the knob left of the slot, nor the knob's last column.
const struct {
    PIXPOINT point;
    bool sends;
} clicks[] = {
    {{0, 0}, true},      {{14, 0}, true},     {{7, 37}, true},     {{14, 74}, true},
    {{0, 74}, true},     {{24, 0}, true},     {{24, 124}, true},   {{0, 124}, true},
    {{15, 75}, true},    {{20, 100}, true},   {{-1, 0}, false},    {{-15, 10}, false},
    {{-1, 124}, false},  {{25, 0}, false},    {{25, 124}, false},  {{0, 125}, false},
    {{24, 125}, false},  {{100, 100}, false},
};

TEST(WheelhandleHandle, AClickInTheAreaSendsTheGearEventInEitherPosition) {
    HandleGauge g;
    g.gauge.install();
    for (const double token_value : {0.0, 16383.0}) {
        const std::uint32_t image = g.image_for(token_value);
        const MODULE_VAR record = g.handle.token;
        for (const auto& c : clicks) {
            SCOPED_TRACE(testing::Message() << "token value " << token_value << ", click at (" << c.point.x << ", "
                                            << c.point.y << ")");
            g.host.journal().clear();
            const MouseAction action = g.gauge.click(c.point);
            if (c.sends) {
                EXPECT_EQ(action.kind, MouseAction::Kind::key_event);
                EXPECT_EQ(g.host.journal().key_events(),
                          (std::vector<KeyEvent>{{gear_event, 0, KeySource::mouse_area}}));
            } else {
                EXPECT_EQ(action.kind, MouseAction::Kind::nothing);
                EXPECT_TRUE(g.host.journal().key_events().empty());
            }
            // The gauge's code takes no part in a click.
            EXPECT_TRUE(g.host.journal().calls().empty());
            EXPECT_EQ(g.gauge.elements().state(g.handle.header).as<panelhost::IconState>().current_image, image);
            EXPECT_EQ(std::memcmp(&g.handle.token, &record, sizeof record), 0);
        }
    }
    g.gauge.kill();
}

TEST(WheelhandleHandle, AClickIsNoDragAndADragSendsNothing) {
    HandleGauge g;
    g.gauge.install();
    g.host.journal().clear();
    EXPECT_EQ(g.gauge.drag({7, 37}).kind, MouseAction::Kind::nothing);
    EXPECT_TRUE(g.host.journal().key_events().empty());
    g.gauge.kill();
}

TEST(WheelhandleHandle, TheHandCursorAndTheTooltipShowOverTheArea) {
    HandleGauge g;
    g.gauge.install();
    for (const auto& c : clicks) {
        SCOPED_TRACE(testing::Message() << "pointer at (" << c.point.x << ", " << c.point.y << ")");
        const panelhost::Hover hover = g.gauge.hover(c.point);
        EXPECT_EQ(hover.cursor, c.sends ? Cursor::hand : Cursor::none);
        EXPECT_EQ(hover.help_id, c.sends ? 0xab30u : 0u);
    }
    g.gauge.kill();
}

}  // namespace
