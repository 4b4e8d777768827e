// The two buttons: each click sends the selector's event with its button's value, 0 on the
// left and 12 on the right, whatever was sent before; the divider sends nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/module_call.h"
#include "printers.h"
#include "selector.h"
#include "services.h"
#include "services_replaced.h"
#include "base/text_format.h"

namespace {

using namespace splitswitch_test;
using panelhost::KeyEvent;
using panelhost::KeySource;
using panelhost::MouseAction;
using Events = std::vector<KeyEvent>;

// Button::none marks a point that belongs to neither button, whether it lies on the divider or off
// the plate.
enum class Button { none, left, right };

// Left button x 0 to 14, right button x 16 to 30, both y 0 to 28; column 15 in neither.
const struct {
    PIXPOINT point;
    Button button;
} points[] = {
    {{0, 0}, Button::left},    {{7, 14}, Button::left},    {{14, 28}, Button::left},   {{0, 28}, Button::left},
    {{15, 0}, Button::none},   {{15, 14}, Button::none},   {{15, 28}, Button::none},   {{16, 0}, Button::right},
    {{23, 14}, Button::right}, {{30, 28}, Button::right},  {{30, 0}, Button::right},   {{31, 14}, Button::none},
    {{7, 29}, Button::none},   {{-1, 14}, Button::none},   {{23, -1}, Button::none},
};

// Built through testing::Message so that the coordinates can be streamed and the result used both
// in traces and in longer messages.
std::string where(PIXPOINT point) { return (testing::Message() << "(" << point.x << ", " << point.y << ")").GetString(); }

TEST(SplitswitchButtons, EachButtonSendsItsValueAndTheDividerNothing) {
    Selector s;
    for (const auto& c : points) {
        SCOPED_TRACE("click at " + where(c.point));
        // Cleared before each click, so the events compared below come from this point alone and
        // not from the rows before it.
        s.host.journal().clear();
        const MouseAction action = s.gauge.click(c.point);
        if (c.button == Button::none) {
            EXPECT_EQ(action.kind, MouseAction::Kind::nothing);
            EXPECT_TRUE(s.host.journal().key_events().empty());
            continue;
        }
        EXPECT_EQ(action.kind, MouseAction::Kind::mouse_function);
        EXPECT_EQ(action.function_result, 0);
        // The row's button picks the value: a click at (14, 28) must send 0 and one at (16, 0)
        // must send 12, though only the divider column lies between them.
        const std::uint32_t value = c.button == Button::left ? left_value : right_value;
        EXPECT_EQ(s.host.journal().key_events(), (Events{{selector_event, value, KeySource::module}}));
    }
}

TEST(SplitswitchButtons, CursorsPointDownOnTheLeftAndUpOnTheRightUnderOneTooltip) {
    Selector s;
    for (const auto& c : points) {
        SCOPED_TRACE("pointer at " + where(c.point));
        const panelhost::Hover hover = s.gauge.hover(c.point);
        // The tooltip covers the whole plate, divider included, while the cursor follows the
        // buttons. At (15, 14) the help id is 0xa106 with no cursor; at (31, 14), one column past
        // the right edge, both are absent.
        const bool on_plate = c.point.x >= 0 && c.point.x <= 30 && c.point.y >= 0 && c.point.y <= 28;
        EXPECT_EQ(hover.cursor, c.button == Button::left    ? Cursor::down_arrow
                                : c.button == Button::right ? Cursor::up_arrow
                                                            : Cursor::none);
        EXPECT_EQ(hover.help_id, on_plate ? 0xa106u : 0u);
    }
}

TEST(SplitswitchButtons, RepeatedAndAlternatingClicksSendEachButtonsValueEveryTime) {
    Selector s;
    const PIXPOINT left{7, 14}, right{23, 14};
    // The journal is not cleared between these clicks, so it gathers all six events in order; a
    // click that sent nothing, or toggled on the one before, would shift or change the list.
    for (const PIXPOINT point : {left, left, right, left, right, right}) s.gauge.click(point);
    const KeyEvent zero{selector_event, left_value, KeySource::module}, twelve{selector_event, right_value, KeySource::module};
    EXPECT_EQ(s.host.journal().key_events(), (Events{zero, zero, twelve, zero, twelve, twelve}));
}

TEST(SplitswitchButtons, AClickIsNoDrag) {
    Selector s;
    EXPECT_EQ(s.gauge.drag({7, 14}).kind, MouseAction::Kind::nothing);
    EXPECT_EQ(s.gauge.drag({23, 14}).kind, MouseAction::Kind::nothing);
    EXPECT_TRUE(s.host.journal().key_events().empty());
}

// A services table of the test's own whose key event service answers with a chosen result.
std::vector<KeyEvent> triggered;
// Kept at namespace scope, as is the list of events, because the services table holds a plain
// function pointer, which can carry no captured state.
std::uint32_t service_result = 0;
std::uint32_t HOST_CALL answering_trigger(std::uint32_t event, std::uint32_t value) {
    triggered.push_back({event, value, KeySource::module});
    return service_result;
}

// The functions are called directly here, not through a click, so they receive points and flags
// that the host's search for the mouse area under the pointer would not pair with them.
TEST(SplitswitchButtons, FunctionsUseNeitherPointNorFlagsAndReturnZeroWhateverTheServiceSays) {
    Selector s;
    PANELS answering = panelhost::services_table();
    answering.trigger_key_event = answering_trigger;
    // The replacement is declared after the selector and so ends before it: the selector's
    // destructor kills the gauge once this object has gone.
    const gaugetest::ServicesReplaced services(s.gauge.module(), answering);
    const struct {
        PIXPOINT point;
        std::uint32_t flags;
        std::uint32_t service_result;
    } calls[] = {
        {{0, 0}, mouse_flag::left_single, 0},
        {{-100, 500}, 0, 1},
        {{15, 14}, mouse_flag::left_drag, 0xffffffff},
        {{30, 28}, 0xffffffff, 0x80000000},
    };
    for (const auto& [entry, value] : {std::pair{left_entry, left_value}, std::pair{right_entry, right_value}}) {
        // Each row is copied, because the function takes a pointer to the point and could write
        // through it; the second button then still starts from the same rows.
        for (auto c : calls) {
            SCOPED_TRACE(testing::Message() << "button value " << value << ", point " << where(c.point) << ", flags "
                                            << panelhost::hex(c.flags) << ", service result "
                                            << panelhost::hex(c.service_result));
            const PIXPOINT point = c.point;
            // The function comes from the module's own mouse-area list, so the entry numbers must
            // match that list's order.
            const MouseFunction button = s.function(entry);
            triggered.clear();
            // This sets the namespace variable that answering_trigger returns, not the row's
            // member of the same name.
            service_result = c.service_result;
            // The result must be 0 even where the service answers 1, 0xffffffff or 0x80000000, so
            // passing the service's answer on would fail here.
            EXPECT_EQ(panelhost::call_module(s.host.journal(), "button", [&] { return button(&c.point, c.flags); }), 0);
            EXPECT_EQ(triggered, (Events{{selector_event, value, KeySource::module}}));
            EXPECT_EQ(c.point.x, point.x);
            EXPECT_EQ(c.point.y, point.y);
        }
    }
}

}  // namespace
