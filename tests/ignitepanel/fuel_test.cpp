// The FUEL button and its bar read the one stored value of token 307 in two ways: the bar
// tests the low 32 bits as an integer, the button all 64 bits as a float. START sends its
// event whatever the token holds. Clicks between the two buttons do nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fuel_panel.h"
#include "base/module_call.h"
#include "printers.h"
#include "services.h"
#include "services_replaced.h"
#include "base/text_format.h"

namespace {

using namespace ignitepanel_test;
using panelhost::KeyEvent;
using panelhost::KeySource;
using panelhost::MouseAction;
using Events = std::vector<KeyEvent>;

// Both points lie well inside their areas and share a column, so only the row decides which button
// is clicked.
constexpr PIXPOINT on_fuel{30, 50};
constexpr PIXPOINT on_start{30, 12};

// Chosen so that the two readings disagree as well as agree. The float 1.0 is 0x3ff00000 above
// 0x00000000: the bar sees zero and stays black, while the button sees a value other than zero. A
// NaN goes the other way, since the button treats it like zero whatever its low half holds. With
// only bit 32 set the float is tiny, 2 to the power -1042, yet still not zero.
const struct {
    const char* stored;
    ValueBytes bytes;
    std::uint32_t bar;
    std::uint32_t fuel_event;
} readings[] = {
    {"all eight bytes zero", halves(0), bar_black, fuel_while_zero},
    {"the float -0.0", bytes_of(-0.0), bar_black, fuel_while_zero},
    {"the integer 1 in the low half", halves(1), bar_green, fuel_otherwise},
    {"the integer -1 in the low half", halves(0xffffffff), bar_green, fuel_otherwise},
    {"the integer 0x80000000 in the low half", halves(0x80000000), bar_green, fuel_otherwise},
    {"the float 1.0, its low half zero", bytes_of(1.0), bar_black, fuel_otherwise},
    {"the float 16383.0, its low half zero", bytes_of(16383.0), bar_black, fuel_otherwise},
    {"the float -2.0, its low half zero", bytes_of(-2.0), bar_black, fuel_otherwise},
    {"the float 0.1, its low half not zero", bytes_of(0.1), bar_green, fuel_otherwise},
    {"a bit in the upper half only", halves(0, 1), bar_black, fuel_otherwise},
    {"a NaN with low bytes not zero", halves(1, 0x7ff80000), bar_green, fuel_while_zero},
    {"a NaN with its low half zero", halves(0, 0x7ff80000), bar_black, fuel_while_zero},
    {"a negative NaN with low bytes not zero", halves(0xffffffff, 0xffffffff), bar_green, fuel_while_zero},
};

// Follows each stored value through the whole gauge: the update puts it in the bar's token record
// and picks the image, then a click makes the module read that same record.
TEST(IgnitepanelFuel, BarTestsTheLowHalfAndFuelTheWholeFloat) {
    FuelPanel p;
    p.gauge.install();
    for (const auto& r : readings) {
        SCOPED_TRACE(std::string("token 307 stored as ") + r.stored);
        p.store(r.bytes);
        // Compares bytes, because a floating comparison would fail for a NaN even when it was
        // stored correctly and would not tell -0.0 from 0.0.
        EXPECT_EQ(std::memcmp(&p.bar.token.value, r.bytes.data(), r.bytes.size()), 0) << "the value the host stored";
        EXPECT_EQ(p.bar_image(), r.bar);
        // Clears what the update journalled, so that the click's event is the only one left to
        // compare.
        p.host.journal().clear();
        const MouseAction action = p.gauge.click(on_fuel);
        EXPECT_EQ(action.kind, MouseAction::Kind::mouse_function);
        EXPECT_EQ(p.host.journal().key_events(), (Events{{r.fuel_event, 0, KeySource::module}}));
    }
    p.gauge.kill();
}

// Calls the callback directly on a record of the test's own, with no install or update in between,
// so the result depends on nothing but the bytes passed in.
TEST(IgnitepanelFuel, LampCallbackReadsOnlyTheLowHalfAndWritesNothing) {
    FuelPanel p;
    p.host.journal().clear();  // the query at open
    for (const auto& r : readings) {
        SCOPED_TRACE(std::string("value ") + r.stored);
        // Every byte the callback has no business with is a sentinel, the upper half included.
        MODULE_VAR record;
        std::memset(&record, 0xcc, sizeof record);
        // Copies the low four bytes only. For the float 1.0 the record then holds 0xcccccccc above
        // zero, so a callback that tested all 64 bits would answer 1 where 0 is expected.
        std::memcpy(&record.value, r.bytes.data(), 4);
        const MODULE_VAR before = record;
        const double image = panelhost::call_module(p.host.journal(), "fuel lamp update callback",
                                                    [&] { return p.bar.update_callback(&record); });
        EXPECT_EQ(image, r.bar);
        // Needed beside the equality check, since -0.0 compares equal to 0.
        EXPECT_FALSE(std::signbit(image));
        // A byte comparison over the whole record catches a write to any field, padding and
        // sentinels included.
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    }
    // The journal was cleared before the loop, so an empty list here covers every reading: the
    // callback used no service.
    EXPECT_TRUE(p.host.journal().calls().empty());
}

TEST(IgnitepanelFuel, FuelIgnoresThePointAndTheFlagsItIsCalledWith) {
    FuelPanel p;
    p.gauge.install();
    // Takes the function from entry 5 of the gauge's mouse list, so a change in the order of that
    // list breaks this lookup. Calling it directly skips the host's hit test, which would never
    // pass on a point such as (-500, 9000).
    const MouseFunction fuel_button = p.gauge.mouse().list()[5].mouse_function;
    ASSERT_NE(fuel_button, nullptr);
    const struct {
        PIXPOINT point;
        std::uint32_t flags;
    } calls[] = {{{0, 0}, mouse_flag::left_single}, {{-500, 9000}, 0}, {{63, 30}, mouse_flag::left_drag}, {{1, 1}, 0xffffffff}};
    // All bytes zero and the float 1.0 are the two readings used, one for each event the button
    // can send. Their positions in the table matter, so new rows belong after them.
    for (const auto& r : {readings[0], readings[5]}) {
        p.store(r.bytes);
        // Each call gets its own copy, because the function takes a pointer to a point it could
        // change. The copy made just before the call is what the point is compared with
        // afterwards.
        for (auto c : calls) {
            SCOPED_TRACE(testing::Message() << r.stored << ", point (" << c.point.x << ", " << c.point.y << "), flags "
                                            << panelhost::hex(c.flags));
            p.host.journal().clear();
            const PIXPOINT point = c.point;
            const std::int32_t result =
                panelhost::call_module(p.host.journal(), "fuel button", [&] { return fuel_button(&c.point, c.flags); });
            EXPECT_EQ(result, 0);
            EXPECT_EQ(p.host.journal().key_events(), (Events{{r.fuel_event, 0, KeySource::module}}));
            EXPECT_EQ(c.point.x, point.x);
            EXPECT_EQ(c.point.y, point.y);
        }
    }
    p.gauge.kill();
}

// The token's new value must not reach the button before an update. The journal is not cleared
// here, so the test also shows that opening and installing the gauge send no key event.
TEST(IgnitepanelFuel, AsShippedTheStoredValueIsZero) {
    FuelPanel p;
    p.gauge.install();
    // Set, but not yet stored: the host has not updated the gauge.
    p.host.tokens().set(fuel_token, 1.0);
    EXPECT_EQ(p.gauge.click(on_fuel).kind, MouseAction::Kind::mouse_function);
    EXPECT_EQ(p.host.journal().key_events(), (Events{{fuel_while_zero, 0, KeySource::module}}));
    p.gauge.kill();
}

// The first two clicks still use 1.0 although the token is already 0.0, and the second shows that
// a click does not refresh the stored value. Only the update that follows brings in the zero and
// changes the event.
TEST(IgnitepanelFuel, FuelUsesTheValueLastStoredNotTheTokensCurrentOne) {
    FuelPanel p;
    p.gauge.install();
    p.store(bytes_of(1.0));
    p.host.tokens().set(fuel_token, 0.0);
    p.host.journal().clear();
    p.gauge.click(on_fuel);
    p.gauge.click(on_fuel);
    EXPECT_EQ(p.host.journal().key_events(),
              (Events{{fuel_otherwise, 0, KeySource::module}, {fuel_otherwise, 0, KeySource::module}}));

    p.gauge.update();
    p.host.journal().clear();
    p.gauge.click(on_fuel);
    EXPECT_EQ(p.host.journal().key_events(), (Events{{fuel_while_zero, 0, KeySource::module}}));
    p.gauge.kill();
}

// A services table of the test's own whose key event service answers with a chosen result.
std::vector<KeyEvent> triggered;
// Kept at namespace scope because the service is a plain function pointer and cannot capture the
// test's locals. The test sets it before each click.
std::uint32_t service_result = 0;
std::uint32_t HOST_CALL answering_trigger(std::uint32_t event, std::uint32_t value) {
    triggered.push_back({event, value, KeySource::module});
    return service_result;
}

TEST(IgnitepanelFuel, FuelReturnsWhatTheKeyEventServiceReturned) {
    FuelPanel p;
    p.gauge.install();
    // Copies the real table and replaces one slot, so the module's other service calls keep
    // working while the replacement is in place.
    PANELS answering = panelhost::services_table();
    answering.trigger_key_event = answering_trigger;
    triggered.clear();
    {
        // Limits the replacement to this block. The kill at the end of the test then runs with the
        // module's usual services again.
        const gaugetest::ServicesReplaced services(p.gauge.module(), answering);
        for (const std::uint32_t result : {1u, 0u, 0x7fffffffu, 0x80000000u, 0xffffffffu}) {
            SCOPED_TRACE("service result " + panelhost::hex(result));
            service_result = result;
            const MouseAction action = p.gauge.click(on_fuel);
            EXPECT_EQ(action.kind, MouseAction::Kind::mouse_function);
            // Mouse functions return a signed 32-bit value, so the cast compares bit patterns: a
            // result of 0xffffffff comes back as -1 and must still match.
            EXPECT_EQ(static_cast<std::uint32_t>(action.function_result), result);
        }
    }
    // One trigger for each of the five results, all with the event for zero, because nothing has
    // been stored in this test. This also shows that a failing or odd result does not make the
    // button try again.
    EXPECT_EQ(triggered, Events(5, {fuel_while_zero, 0, KeySource::module}));
    p.gauge.kill();
}

// START is a key event area that the host serves by itself, so the source is the mouse area and
// not the module. The empty service list confirms that none of the gauge's code asked for
// anything, which is why the token cannot matter.
TEST(IgnitepanelStart, StartSendsItsEventWhateverToken307Holds) {
    FuelPanel p;
    p.gauge.install();
    for (const auto& r : readings) {
        SCOPED_TRACE(std::string("token 307 stored as ") + r.stored);
        p.store(r.bytes);
        p.host.journal().clear();
        EXPECT_EQ(p.gauge.click(on_start).kind, MouseAction::Kind::key_event);
        EXPECT_EQ(p.host.journal().key_events(), (Events{{start_event, 0, KeySource::mouse_area}}));
        EXPECT_TRUE(p.host.journal().calls().empty()) << "the gauge's code took part";
    }
    p.gauge.kill();
}

enum class Button { none, start, fuel };

// START covers x 0 to 63, y 0 to 30; FUEL x 0 to 63, y 37 to 67; rows 31 to 36 lie in
// neither, and the plate is 62 x 66.
const struct {
    // Includes the last point inside and the first one outside along the tested edges: (63, 30)
    // still starts, while (0, 31) and (64, 10) do nothing. Points such as (63, 67) lie beyond the
    // bitmap but inside the area, and must still act.
    PIXPOINT point;
    Button button;
} points[] = {
    {{0, 0}, Button::start},    {{61, 29}, Button::start},  {{62, 10}, Button::start},  {{63, 30}, Button::start},
    {{30, 30}, Button::start},  {{0, 31}, Button::none},    {{30, 33}, Button::none},   {{61, 36}, Button::none},
    {{0, 37}, Button::fuel},    {{30, 50}, Button::fuel},   {{61, 65}, Button::fuel},   {{62, 40}, Button::fuel},
    {{63, 67}, Button::fuel},   {{0, 66}, Button::fuel},    {{30, 67}, Button::fuel},   {{64, 10}, Button::none},
    {{64, 50}, Button::none},   {{30, 68}, Button::none},   {{-1, 10}, Button::none},   {{-1, 50}, Button::none},
};

std::string where(PIXPOINT point) { return (testing::Message() << "(" << point.x << ", " << point.y << ")").GetString(); }

TEST(IgnitepanelClicks, EachButtonActsOverItsAreaAndNothingActsBetween) {
    FuelPanel p;
    p.gauge.install();
    // With 1.0 stored, the button and the bar give different answers: FUEL sends its event for a
    // value other than zero while the bar stays black. Mixing up the two readings would therefore
    // show here.
    p.store(bytes_of(1.0));
    for (const auto& c : points) {
        SCOPED_TRACE("click at " + where(c.point));
        p.host.journal().clear();
        const MouseAction action = p.gauge.click(c.point);
        switch (c.button) {
            case Button::start:
                EXPECT_EQ(action.kind, MouseAction::Kind::key_event);
                EXPECT_EQ(p.host.journal().key_events(), (Events{{start_event, 0, KeySource::mouse_area}}));
                break;
            case Button::fuel:
                EXPECT_EQ(action.kind, MouseAction::Kind::mouse_function);
                EXPECT_EQ(p.host.journal().key_events(), (Events{{fuel_otherwise, 0, KeySource::module}}));
                break;
            case Button::none:
                EXPECT_EQ(action.kind, MouseAction::Kind::nothing);
                // Checked as well as the action's kind, so that a click reported as doing nothing
                // cannot have sent an event all the same.
                EXPECT_TRUE(p.host.journal().key_events().empty());
                break;
        }
        // A click changes nothing that is shown.
        EXPECT_EQ(p.bar_image(), bar_black);
    }
    p.gauge.kill();
}

// Uses the same points as the click test, so the pointer changes exactly where a click would act.
// Between and outside the buttons there must be neither a cursor nor a help id.
TEST(IgnitepanelClicks, EachButtonShowsTheHandAndItsOwnTooltip) {
    FuelPanel p;
    p.gauge.install();
    for (const auto& c : points) {
        SCOPED_TRACE("pointer at " + where(c.point));
        const panelhost::Hover hover = p.gauge.hover(c.point);
        EXPECT_EQ(hover.cursor, c.button == Button::none ? Cursor::none : Cursor::hand);
        // Each button has its own id, so a hover that found the wrong area would fail here even
        // though both show the same hand.
        EXPECT_EQ(hover.help_id, c.button == Button::start ? 0xac01u : c.button == Button::fuel ? 0xab27u : 0u);
    }
    p.gauge.kill();
}

}  // namespace
