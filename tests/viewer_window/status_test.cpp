// What the window says of itself: the status line follows the clock, the controls and a
// recording, and the frame cost counts every frame the timer runs.
#include <gtest/gtest.h>

#include "frame_cost.h"
#include "scratch_folder.h"
#include "window_driver.h"

namespace viewer_window {
namespace {

bool says(const std::string& status, const std::string& part) { return status.find(part) != std::string::npos; }

TEST(ViewerWindowStatus, StatusLineFollowsTheClockAndTheControls) {
    WindowDriver driver("speeddial");
    driver.frames(3);
    std::string status = driver.window().status_text();
    EXPECT_TRUE(says(status, "frame 3")) << status;
    EXPECT_TRUE(says(status, "running")) << status;
    EXPECT_FALSE(says(status, "recording")) << status;

    // The keys are read back with no frame run in between, so the status has to follow them at
    // once; Up takes the airspeed from 0 to 10 kt.
    driver.key(VK_SPACE);
    driver.key('N');
    driver.key('E');
    driver.key(VK_UP);
    status = driver.window().status_text();
    for (const char* part : {"paused", "night", "electrics failed", "10 kt"}) {
        EXPECT_TRUE(says(status, part)) << part << " in: " << status;
    }

    const gaugetest::ScratchFolder scratch("recording");
    const std::filesystem::path recording = scratch.path() / "recording.png";
    driver.viewer().start_recording(recording);
    // The second Space lifts the pause set above, so the clock runs while the recording is open.
    driver.key(VK_SPACE);
    driver.frames(4);
    EXPECT_TRUE(says(driver.window().status_text(), "recording")) << driver.window().status_text();
    ASSERT_EQ(driver.viewer().stop_recording(), std::nullopt);
    driver.frames(1);
    EXPECT_FALSE(says(driver.window().status_text(), "recording")) << driver.window().status_text();
    EXPECT_TRUE(std::filesystem::exists(recording));
}

TEST(ViewerWindowStatus, FrameCostCountsEveryTimerFrame) {
    // The window is made directly, since the measuring is chosen in its settings. SendMessageW to
    // a window of the same thread runs its procedure before returning, and the loop dispatches no
    // queued messages, so exactly seven frames are counted.
    gaugeview::ViewerWindow measured({.measure_frame_cost = true});
    measured.open({.path = module_path("wheellamps")});
    for (int i = 0; i < 7; ++i) {
        SendMessageW(measured.handle(), WM_TIMER, gaugeview::ViewerWindow::frame_timer_id, 0);
    }
    EXPECT_EQ(measured.frame_cost().frames(), 7u);
    // A period of 1000 / 18 is about 55.6 ms. The costs vary from run to run, so only the start of
    // the summary is compared.
    const std::string summary = measured.frame_cost().summary(1000.0 / 18);
    EXPECT_TRUE(summary.starts_with("frame cost: 7 frames, median ")) << summary;

    gaugeview::ViewerWindow unmeasured;
    SendMessageW(unmeasured.handle(), WM_TIMER, gaugeview::ViewerWindow::frame_timer_id, 0);
    EXPECT_EQ(unmeasured.frame_cost().frames(), 0u) << "measured only when asked";
}

// The median and the 95th percentile by the nearest rank, and the median's share of the
// period.
TEST(ViewerWindowStatus, FrameCostSummary) {
    // By nearest rank, four costs sort to 1, 2, 3, 4: the median is rank 2 (0.5 x 4), 2.00 ms, and
    // the 95th percentile rank 4 (3.8 rounded up), 4.00 ms; 2 / 50 gives 0.040. They are added
    // unsorted, and no costs at all must not reach the ranks.
    const struct {
        std::vector<double> costs_ms;
        const char* summary;
    } cases[] = {
        {{}, "frame cost: no frames"},
        {{5.0}, "frame cost: 1 frame, median 5.00 ms, 95th percentile 5.00 ms, 0.100 of the 50.0 ms frame period"},
        {{4.0, 1.0, 3.0, 2.0},
         "frame cost: 4 frames, median 2.00 ms, 95th percentile 4.00 ms, 0.040 of the 50.0 ms frame period"},
    };
    for (const auto& c : cases) {
        gaugeview::FrameCost cost;
        for (double ms : c.costs_ms) cost.add(ms);
        EXPECT_EQ(cost.summary(50.0), c.summary);
    }
    gaugeview::FrameCost hundred;
    // Added from the highest down, so taking the 50th cost as it came would give 51 and not 50.
    for (int ms = 100; ms >= 1; --ms) hundred.add(ms);
    EXPECT_EQ(hundred.summary(100.0),
              "frame cost: 100 frames, median 50.00 ms, 95th percentile 95.00 ms, 0.500 of the 100.0 ms frame period");
}

}  // namespace
}  // namespace viewer_window
