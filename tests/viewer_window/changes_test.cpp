// Each frame draws and blits only what changed, yet shows what a frame drawn whole shows:
// the window's screen and its back buffer after frames of moving gauges, changing side
// panel rows and status line, the side panel scrolled, layout mode's marks moved and the
// help shown and hidden, against the same window drawn whole again.
#include <gtest/gtest.h>

#include "pixels.h"
#include "scratch_folder.h"
#include "window_driver.h"

namespace viewer_window {
namespace {

// In the example window's pixels at scale 1: the gear lamps, the power lever's column.
constexpr POINT lamps{550, 40};
constexpr POINT power_top{370, 20};

// The client area's pixels as the screen holds them, read back through a DIB section.
panelhost::Pixels on_screen(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    panelhost::Pixels pixels{.width = client.right, .height = client.bottom};
    BITMAPINFO info{};
    info.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER), .biWidth = pixels.width, .biHeight = -pixels.height,
                      .biPlanes = 1, .biBitCount = 32, .biCompression = BI_RGB};
    void* bits = nullptr;
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ original = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, pixels.width, pixels.height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* bgrx = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < pixels.width * pixels.height; ++i) {
        pixels.rgba.push_back({static_cast<std::uint8_t>(bgrx[i] >> 16), static_cast<std::uint8_t>(bgrx[i] >> 8),
                               static_cast<std::uint8_t>(bgrx[i]), 255});
    }
    DeleteObject(SelectObject(memory, original));
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}

// Where two pictures of the same size first differ, "" where they agree.
std::string first_difference(const panelhost::Pixels& shown, const panelhost::Pixels& expected) {
    if (shown.width != expected.width || shown.height != expected.height) return "another size";
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            if (shown.at(x, y) == expected.at(x, y)) continue;
            return gaugetest::describe_pixel(shown, x, y) + ", drawn whole " +
                   gaugetest::describe_pixel(expected, x, y);
        }
    }
    return "";
}

// The screen after the window's frames, then the back buffer and the screen once the same
// frame is drawn whole (as a resize to the same size draws it): all alike.
void expect_shown_as_drawn_whole(WindowDriver& driver) {
    const SIZE client = driver.client_size();
    const panelhost::Pixels screen = on_screen(driver.handle());
    const panelhost::Pixels buffer = driver.shown({0, 0, client.cx, client.cy});
    EXPECT_EQ(first_difference(screen, buffer), "") << "the screen against the back buffer";
    SendMessageW(driver.handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.cx, client.cy));
    UpdateWindow(driver.handle());
    EXPECT_EQ(first_difference(buffer, driver.shown({0, 0, client.cx, client.cy})), "") << "the back buffer";
    EXPECT_EQ(first_difference(screen, on_screen(driver.handle())), "") << "the screen";
}

TEST(ViewerWindowChanges, EachFrameShowsWhatTheFrameDrawnWholeShows) {
    const struct {
        const char* what;
        void (*act)(WindowDriver&);
    } steps[] = {
        {"running, the airspeed stepped", [](WindowDriver& d) {
             d.key(VK_UP);
             d.frames(6);
         }},
        {"the gear lowered, the power lever dragged down", [](WindowDriver& d) {
             d.click(lamps);
             d.press(power_top);
             for (int y = power_top.y; y < power_top.y + 120; y += 20) {
                 d.move_to({power_top.x, y});
                 d.frames(2);
             }
             d.release({power_top.x, power_top.y + 120});
             d.frames(12);
         }},
        {"the pointer over the picture, told on the status line", [](WindowDriver& d) {
             d.move_to(lamps);
             d.frames(2);
             d.move_to({lamps.x + 30, lamps.y});
             d.frames(2);
         }},
        {"paused, the airspeed stepped down", [](WindowDriver& d) {
             d.key(VK_SPACE);
             d.key(VK_DOWN);
             d.frames(3);
         }},
        {"layout mode, the lamps selected and dragged", [](WindowDriver& d) {
             d.key('L');
             d.click(lamps);
             d.press(lamps);
             for (int x = lamps.x; x > lamps.x - 40; x -= 8) {
                 d.move_to({x, lamps.y + 3});
                 d.frames(1);
             }
             d.release({lamps.x - 40, lamps.y + 3});
             d.frames(2);
         }},
        {"layout mode, none selected", [](WindowDriver& d) {
             d.key(VK_ESCAPE);
             d.frames(2);
         }},
        {"the help shown, then hidden", [](WindowDriver& d) {
             d.key(VK_F1);
             d.frames(2);
             d.key(VK_F1);
             d.frames(2);
         }},
    };
    WindowDriver driver({.path = example_panel(), .panel = true, .gauges_folder = gauges_folder()});
    driver.frames(3);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(driver);
        expect_shown_as_drawn_whole(driver);
    }
}

// Rows that scroll are all drawn again, though none of them changed.
TEST(ViewerWindowChanges, TheSidePanelScrolledShowsWhatItDrawnWholeShows) {
    const gaugetest::ScratchFolder folder("window_changes_scroll");
    std::string lines = "size_mm=100,100\n";
    for (int i = 0; i < 80; ++i) lines += "unused_key_" + std::to_string(i) + "=1\n";  // more rows than a screen shows
    WindowDriver driver({.path = panel_with(folder, {}, lines), .panel = true});
    driver.frames(2);
    for (const int notches : {-1, -2, 1}) {
        SCOPED_TRACE(notches);
        driver.wheel(notches);
        driver.frames(2);
        expect_shown_as_drawn_whole(driver);
    }
    EXPECT_EQ(driver.window().side_panel_scrolled_rows(), 2 * gaugeview::ViewerWindow::rows_a_wheel_notch);
}

}  // namespace
}  // namespace viewer_window
