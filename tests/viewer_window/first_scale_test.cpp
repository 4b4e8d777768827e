// The scale a window opens at without --scale: the largest at which the whole window fits
// the screen's work area, as a table of picture and screen sizes, and the window itself sized
// so on the screen the test runs on.
#include <gtest/gtest.h>

#include "first_scale.h"
#include "layout.h"
#include "window_driver.h"

namespace viewer_window {
namespace {

using gaugeview::first_scale;

TEST(FirstScale, TheLargestScaleAtWhichTheWholeWindowFitsTheWorkArea) {
    // A frame of Windows' usual borders, title bar and menu bar.
    constexpr SIZE frame{16, 59};
    const struct {
        const char* what;
        SIZE picture;
        SIZE work_area;
        int scale;
    } cases[] = {
        {"the example panel on a full-HD screen", {640, 480}, {1920, 1040}, 2},
        {"the example panel on a 1024 x 768 screen", {640, 480}, {1024, 738}, 1},
        {"the example panel on a 4K screen", {640, 480}, {3840, 2110}, 4},
        // 4 x 100 + 260 wide, 4 x 100 + 20 high, and the frame.
        {"exactly the work area at 4", {100, 100}, {676, 479}, 4},
        {"a pixel too narrow at 4", {100, 100}, {675, 479}, 3},
        {"a pixel too low at 4", {100, 100}, {676, 478}, 3},
        {"tall: the height decides", {100, 400}, {1920, 1040}, 2},
        {"wide: the width decides", {800, 50}, {1920, 1040}, 2},
        {"the gear handle: no scale past the largest", {15, 75}, {3840, 2110}, 4},
        {"the narrowest window, wider than a small gauge and the side panel", {15, 75}, {536, 1040}, 4},
        {"narrower than the narrowest window: the smallest all the same", {15, 75}, {535, 1040}, 1},
        {"a window larger than the screen at 1: the smallest", {2000, 1500}, {1920, 1040}, 1},
        {"no work area: the smallest", {100, 100}, {0, 0}, 1},
    };
    static_assert(gaugeview::side_panel_width_px == 260 && gaugeview::status_line_height_px == 20 &&
                  gaugeview::narrowest_client_px == 520);
    for (const auto& c : cases) {
        EXPECT_EQ(first_scale(c.picture, frame, c.work_area), c.scale) << c.what;
    }
}

RECT window_box(HWND window) {
    RECT box;
    GetWindowRect(window, &box);
    return box;
}

RECT work_area() {
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

bool fits(const RECT& window, const RECT& area) {
    return window.right - window.left <= area.right - area.left && window.bottom - window.top <= area.bottom - area.top;
}

bool lies_within(const RECT& window, const RECT& area) {
    return window.left >= area.left && window.top >= area.top && window.right <= area.right && window.bottom <= area.bottom;
}

// Whatever the screen, the window scaled to it lies within its work area, also from a place
// from which it would reach past it, and one scale larger would not fit, unless it is at the
// largest already.
TEST(FirstScale, TheWindowScaledToTheScreenLiesWithinItsWorkAreaAndOneScaleMoreWouldNotFit) {
    for (const char* module : {"wheelhandle", "wheellamps", "speeddial", "powerquad"}) {
        SCOPED_TRACE(module);
        WindowDriver driver(module);
        const RECT work = work_area();
        SetWindowPos(driver.handle(), nullptr, work.right - 100, work.bottom - 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        driver.window().scale_to_screen();
        driver.frames(1);
        const int scale = driver.viewer().scale();
        const RECT box = window_box(driver.handle());
        EXPECT_TRUE(lies_within(box, work)) << "at scale " << scale << ": " << box.left << "," << box.top << " to "
                                            << box.right << "," << box.bottom;
        if (scale == gaugeview::largest_scale) continue;
        ASSERT_EQ(driver.viewer().set_scale(scale + 1), std::nullopt);
        driver.frames(1);
        EXPECT_FALSE(fits(window_box(driver.handle()), work)) << "at scale " << scale + 1;
    }
}

}  // namespace
}  // namespace viewer_window
