// The selector as the host draws it through the module's own routines: the whole plate,
// every pixel as the bitmap has it, and the same after any click.
#include <gtest/gtest.h>

#include "module_facts.h"
#include "pixels.h"
#include "selector.h"

namespace {

using namespace splitswitch_test;

TEST(SplitswitchDrawing, ThePlateIsDrawnWholeAndNoClickChangesIt) {
    Selector s;
    const panelhost::Pixels plate = gaugetest::bitmap(gaugetest::module_file("splitswitch"), 0x1000);
    s.gauge.update();
    s.gauge.draw();
    const panelhost::Pixels drawn = s.gauge.picture();
    ASSERT_EQ(drawn.width, plate.width);
    ASSERT_EQ(drawn.height, plate.height);
    EXPECT_EQ(drawn.rgba, plate.rgba);
    for (const PIXPOINT point : {PIXPOINT{7, 14}, PIXPOINT{23, 14}, PIXPOINT{15, 14}}) {
        s.gauge.click(point);
        s.gauge.update();
        s.gauge.draw();
        EXPECT_EQ(s.gauge.picture().rgba, drawn.rgba) << "after a click at (" << point.x << ", " << point.y << ")";
    }
}

}  // namespace
