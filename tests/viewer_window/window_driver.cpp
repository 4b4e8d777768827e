/*
 * Drives a viewer window by calling SendMessageW on its handle, which returns only after the
 * window has handled the message, so a test can check the result on the next line. Construction
 * opens the request before showing the window, and the other methods rely on that open window.
 * Time passes only as the test asks for it, one timer message a frame. Pictures are read from the
 * window's back buffer, not from the screen.
 */
#include "window_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "arguments.h"
#include "file_contents.h"

namespace viewer_window {

std::filesystem::path gaugeview_path() { return gaugetest::argument(4, "gaugeview.exe"); }
std::filesystem::path readme_path() { return gaugetest::argument(5, "the README"); }

std::filesystem::path written(const std::filesystem::path& path, const std::string& contents) {
    gaugetest::write_file(path, contents);
    return path;
}

WindowDriver::WindowDriver(const std::string& module)
    : WindowDriver(gaugeview::ViewRequest{.path = module_path(module)}) {}

WindowDriver::WindowDriver(const gaugeview::ViewRequest& request, gaugeview::WindowSettings settings)
    : window_(std::make_unique<gaugeview::ViewerWindow>(std::move(settings))) {
    window_->open(request);
    // An expectation, since gtest's ASSERT macros return from the function and cannot stand in a
    // constructor; the test fails but goes on.
    EXPECT_TRUE(window_->viewer().showing()) << request.path.string() << ": " << window_->status_text();
    window_->show(SW_SHOWNOACTIVATE);
}

void WindowDriver::move_to(POINT client, WPARAM keys) {
    POINT screen = client;
    ClientToScreen(handle(), &screen);
    // The real pointer moves too, so that code asking Windows for its position agrees with the
    // message.
    SetCursorPos(screen.x, screen.y);
    SendMessageW(handle(), WM_MOUSEMOVE, keys, MAKELPARAM(client.x, client.y));
}

HCURSOR WindowDriver::cursor_at(POINT client) {
    move_to(client);
    // Cleared first, so that a cursor left from before is not taken for the window's answer; null
    // returned means it set none.
    SetCursor(nullptr);
    SendMessageW(handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
}

void WindowDriver::press(POINT client) {
    SendMessageW(handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
}

void WindowDriver::release(POINT client) { SendMessageW(handle(), WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y)); }

void WindowDriver::click(POINT client) {
    press(client);
    release(client);
}

void WindowDriver::key(UINT virtual_key, bool with_ctrl, bool repeated) {
    press_key(virtual_key, with_ctrl, false, repeated);
}

void WindowDriver::shifted_key(UINT virtual_key) { press_key(virtual_key, false, true, false); }

void WindowDriver::press_key(UINT virtual_key, bool with_ctrl, bool with_shift, bool repeated) {
    BYTE keys[256];
    GetKeyboardState(keys);
    // The high bit, 0x80, marks a key as down in this thread's key table, where GetKeyState looks.
    // The table must be set before the message is sent.
    keys[VK_CONTROL] = with_ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = with_shift ? 0x80 : 0;
    SetKeyboardState(keys);
    // Bit 0 is a repeat count of 1; bit 30 says the key was already down, so a repeat sends
    // 0x40000001.
    const LPARAM flags = 1 | (repeated ? LPARAM{1} << 30 : 0);
    SendMessageW(handle(), WM_KEYDOWN, virtual_key, flags);
    // Both keys are left up whatever they were before, so no later key press inherits them.
    keys[VK_CONTROL] = 0;
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
}

void WindowDriver::wheel(int notches) {
    // A notch a message, as a wheel turned by hand sends them.
    const int delta = notches < 0 ? -WHEEL_DELTA : WHEEL_DELTA;
    for (int i = 0; i < std::abs(notches); ++i) SendMessageW(handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0);
}

void WindowDriver::frames(int count) {
    // Asked before each frame, as a frame may close the window.
    for (int i = 0; i < count && window_->open_on_screen(); ++i) {
        SendMessageW(handle(), WM_TIMER, gaugeview::ViewerWindow::frame_timer_id, 0);
    }
}

SIZE WindowDriver::client_size() const {
    RECT client;
    GetClientRect(handle(), &client);
    // A client rectangle starts at 0,0, so its right and bottom are the size.
    return {client.right, client.bottom};
}

panelhost::Pixels WindowDriver::shown_picture() const { return shown(window_->layout().picture); }

panelhost::Pixels WindowDriver::shown(const RECT& region) const {
    // The region's right and bottom lie just outside it, as in any RECT.
    panelhost::Pixels pixels{.width = region.right - region.left, .height = region.bottom - region.top};
    pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            pixels.rgba[y * pixels.width + x] = window_->back_buffer().pixel(region.left + x, region.top + y);
        }
    }
    return pixels;
}

std::string side_value(const std::vector<gaugeview::SideLine>& lines, const std::string& label) {
    for (const gaugeview::SideLine& line : lines) {
        if (line.label.find(label) != std::string::npos) return line.value;
    }
    // A failure without a throw: the caller goes on with an empty value.
    ADD_FAILURE() << "no side panel line names \"" << label << "\" among:\n" << describe(lines);
    return "";
}

std::string describe(const std::vector<gaugeview::SideLine>& lines) {
    std::string text;
    for (const gaugeview::SideLine& line : lines) text += "  " + line.label + ": " + line.value + "\n";
    return text;
}

}  // namespace viewer_window
