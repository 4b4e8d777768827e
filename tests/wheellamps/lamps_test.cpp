// The gear lamps as the panel host drives them: which image each lamp shows for its token,
// the lamps hidden while the electrics have failed, and the click that sends the gear event.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host.h"
#include "lamps_gauge.h"
#include "printers.h"
#include "elements/icon.h"

namespace {

// Drives the gauge through the host: the fixture opens the module in a new host for each test,
// installs it beforehand and kills it afterwards. The drawing tests set token values or failures
// on the host, call update() and read back the image number or drawn state of each lamp. The mouse
// tests send points to the gauge and read the host's journal for the events that follow. The image
// numbers below have to match what lamp_image returns in wheellamps.cpp.
constexpr std::uint32_t green = 0, nothing = 1, striped = 2;

class WheellampsGauge : public testing::Test {
  protected:
    void SetUp() override { gauge.install(); }
    void TearDown() override {
        // The check on held() comes after kill() because it covers what the gauge still has once
        // it has been killed; it runs after every test of this fixture.
        gauge.kill();
        EXPECT_TRUE(gauge.held().empty());
    }

    // Valid for i from 0 to 2 only: entry 3 of the child list is the null that ends it.
    const ELEMENT_HEADER& lamp(std::size_t i) const { return *gauge.root().next_element[i]; }
    std::uint32_t image_of(std::size_t i) const { return gauge.elements().state(lamp(i)).as<panelhost::IconState>().current_image; }

    panelhost::Host host;
    // Initialized from host, so it must stay declared after it.
    panelhost::Gauge& gauge = host.open(wheellamps_test::module_path(), "wheellamps");
};

// The lamps in next-list order, by the token each answers.
constexpr std::uint32_t lamp_tokens[] = {332, 333, 334};

// The neighbours of 16383 made with nextafter show that green needs the exact value: one
// representable step to either side already gives stripes. In the same way 1e-300 is striped, so
// nothing close to zero is rounded to zero.
TEST_F(WheellampsGauge, EachLampShowsTheImageItsOwnTokenChooses) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), infinity = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        std::uint32_t image;
    } cases[] = {
        {0.0, nothing},
        {-0.0, nothing},
        {nan, nothing},
        {16383.0, green},
        {std::nextafter(16383.0, 0.0), striped},
        {std::nextafter(16383.0, infinity), striped},
        {16382.5, striped},
        {16383.5, striped},
        {16384.0, striped},
        {1.0, striped},
        {8191.5, striped},
        {1e-300, striped},
        {-1.0, striped},
        {-16383.0, striped},
        {infinity, striped},
        {-infinity, striped},
    };
    for (std::size_t lamp_index = 0; lamp_index < 3; ++lamp_index) {
        for (const auto& c : cases) {
            // The other lamps read a value that shows another image than the one expected.
            const double others = c.image == nothing ? 16383.0 : 0.0;
            // With 16383 on token 332, tokens 333 and 334 get 0, so the images must be 0, 1, 1. A
            // lamp wired to a neighbour's token would show the wrong one.
            for (std::size_t i = 0; i < 3; ++i) host.tokens().set(lamp_tokens[i], i == lamp_index ? c.value : others);
            gauge.update();
            for (std::size_t i = 0; i < 3; ++i) {
                const std::uint32_t expected = i == lamp_index ? c.image : others == 0.0 ? nothing : green;
                EXPECT_EQ(image_of(i), expected) << "lamp " << lamp_tokens[i] << ", token " << lamp_tokens[lamp_index]
                                                 << " = " << c.value << ": got image " << image_of(i) << ", expected "
                                                 << expected;
            }
        }
    }
}

TEST_F(WheellampsGauge, TheLampsAreNotDrawnWhileTheElectricsHaveFailed) {
    for (const std::uint32_t token : lamp_tokens) host.tokens().set(token, 16383.0);
    host.failures().fail(FailureSystem::panel_electrics);
    gauge.update();
    EXPECT_TRUE(gauge.drawn(gauge.root()));
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "lamp " << lamp_tokens[i]);
        EXPECT_FALSE(gauge.drawn(lamp(i)));
        // Hiding a lamp must leave its image number alone: the tokens still ask for green.
        EXPECT_EQ(image_of(i), green);
    }
    host.failures().repair(FailureSystem::panel_electrics);
    // No update() runs between the repair and this check, so the lamps have to count as drawn
    // again at once.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(gauge.drawn(lamp(i))) << "lamp " << lamp_tokens[i];
}

// The click area starts at (1, 1) and is 65 by 66, so its last column is 65 and its last row 66.
// Points at 0, at x = 66 or at y = 67 are still on the 67 by 68 gauge and keep the tooltip, but
// show no hand and send nothing.
TEST_F(WheellampsGauge, AClickInsideTheEdgeSendsTheGearEvent) {
    const struct {
        PIXPOINT point;
        bool sends;
        Cursor cursor;
    } cases[] = {
        {{1, 1}, true, Cursor::hand},     {{65, 66}, true, Cursor::hand},   {{33, 33}, true, Cursor::hand},
        {{0, 0}, false, Cursor::none},    {{0, 33}, false, Cursor::none},   {{66, 33}, false, Cursor::none},
        {{33, 0}, false, Cursor::none},   {{33, 67}, false, Cursor::none},  {{66, 67}, false, Cursor::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "click at (" << c.point.x << ", " << c.point.y << ")");
        // Each case compares the whole list of key events, so events from the previous click must
        // be gone.
        host.journal().clear();
        const auto hover = gauge.hover(c.point);
        EXPECT_EQ(hover.cursor, c.cursor);
        EXPECT_EQ(hover.help_id, 0xa014u) << "the tooltip shows over the whole gauge";
        gauge.click(c.point);
        const std::vector<panelhost::KeyEvent> sent =
            c.sends ? std::vector<panelhost::KeyEvent>{{0x10022, 0, panelhost::KeySource::mouse_area}}
                    : std::vector<panelhost::KeyEvent>{};
        EXPECT_EQ(host.journal().key_events(), sent);
        EXPECT_TRUE(host.journal().calls().empty()) << "the host sends the event, not the module";
    }
}

// The drag uses (33, 33), a point where a click does send the event. Column 67 is the first one
// past the gauge, whose columns run from 0 to 66.
TEST_F(WheellampsGauge, OnlyAClickSendsTheEvent) {
    gauge.drag({33, 33});
    EXPECT_TRUE(host.journal().key_events().empty());
    EXPECT_EQ(gauge.hover({67, 33}).help_id, 0u) << "outside the gauge";
}

}  // namespace
