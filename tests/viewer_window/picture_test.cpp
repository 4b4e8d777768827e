// What the window shows in its picture region is what gaugehost draws of the same state:
// the window's back buffer, read back, against gaugehost's PNG laid over the window's
// backdrop, pixel for pixel.
#include <gtest/gtest.h>

#include "child_process.h"
#include "pixels.h"
#include "png_reader.h"
#include "scratch_folder.h"
#include "text_drawing.h"
#include "window_driver.h"

namespace viewer_window {
namespace {

// gaugehost's still of the state its arguments give, as the window shows a picture: what
// the host left undrawn shows the backdrop.
panelhost::Pixels gaugehost_still(std::vector<std::string> arguments) {
    const gaugetest::ScratchFolder scratch("still");
    const std::filesystem::path png = scratch.path() / "still.png";
    arguments.insert(arguments.end(), {"--png", png.string()});
    const gaugetest::ProgramRun run = gaugehost(arguments);
    EXPECT_EQ(run.exit_code, 0u) << run.err;
    panelhost::Pixels still = gaugetest::read_png(png);
    for (panelhost::Rgba& pixel : still.rgba) {
        if (pixel.a == 0) {
            pixel = gaugeview::backdrop;
        } else {
            EXPECT_EQ(pixel.a, 255) << "the host draws a pixel or leaves it";
        }
    }
    return still;
}

// "" where the two agree, else where and how they first differ.
std::string difference(const panelhost::Pixels& shown, const panelhost::Pixels& expected) {
    if (shown.width != expected.width || shown.height != expected.height) {
        return "shown " + std::to_string(shown.width) + " x " + std::to_string(shown.height) + ", expected " +
               std::to_string(expected.width) + " x " + std::to_string(expected.height);
    }
    std::size_t differing = 0;
    std::string first;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const panelhost::Rgba a = shown.at(x, y), b = expected.at(x, y);
            if (a == b) continue;
            if (differing++ > 0) continue;
            first = gaugetest::describe_pixel(shown, x, y) + ", expected " + gaugetest::describe_pixel(expected, x, y);
        }
    }
    return differing ? std::to_string(differing) + " pixels differ, first " + first : "";
}

// Enough frames for every needle, lamp and leg of these states to come to rest.
constexpr int settling_frames = 18 * 12;

TEST(ViewerWindowPicture, ShowsWhatGaugehostDraws) {
    const gaugetest::ScratchFolder scratch("scenario");
    const auto gear_down = written(scratch.path() / "gear_down.txt", "0.5 click 7,40\n");
    const std::string folder = gauges_folder().string();
    const struct {
        const char* what;
        gaugeview::ViewRequest request;
        std::vector<std::string> gaugehost_arguments;
        // What the window is given, as the keys and the mouse give it, before settling.
        void (*act)(WindowDriver&);
    } cases[] = {
        {"speeddial at 120 knots", {.path = module_path("speeddial")},
         {module_path("speeddial").string(), "--token", "61=120"},
         [](WindowDriver& d) { d.viewer().set_airspeed(120); }},
        {"wheellamps at night at scale 2", {.path = module_path("wheellamps")},
         {module_path("wheellamps").string(), "--night", "--scale", "2"},
         [](WindowDriver& d) {
             d.key('2');
             d.key('N');
         }},
        {"the handle clicked down, the gear travelled", {.path = module_path("wheelhandle")},
         {module_path("wheelhandle").string(), "--scenario", gear_down.string(), "--seconds", "12"},
         [](WindowDriver& d) {
             d.frames(9);
             d.click({7, 40});
         }},
        {"the example panel", {.path = example_panel(), .panel = true, .gauges_folder = gauges_folder()},
         {"--panel", example_panel().string(), "--gauges", folder},
         [](WindowDriver&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const panelhost::Pixels expected = gaugehost_still(c.gaugehost_arguments);
        WindowDriver driver(c.request);
        c.act(driver);
        driver.frames(settling_frames);
        EXPECT_EQ(difference(driver.shown_picture(), expected), "");
    }
}

}  // namespace
}  // namespace viewer_window
