// The viewer window made in the test's own process and driven as Windows drives it, by
// window messages: the pointer, the button, keys and the frame timer. What the tests are
// given: the viewer tests' files and gaugehost, and gaugeview.
#pragma once

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "viewed_files.h"
#include "viewer.h"
#include "window.h"

namespace viewer_window {

using viewer_test::example_panel;
using viewer_test::fixture_path;
using viewer_test::gaugehost;
using viewer_test::gaugehost_error;
using viewer_test::gauges_folder;
using viewer_test::module_path;
using viewer_test::panel_with;
std::filesystem::path gaugeview_path();
std::filesystem::path readme_path();

// Writes `contents` to the file and returns its path.
std::filesystem::path written(const std::filesystem::path& path, const std::string& contents);

class WindowDriver {
  public:
    // The window shown, with the module's first gauge open; the opening must succeed.
    explicit WindowDriver(const std::string& module);
    explicit WindowDriver(const gaugeview::ViewRequest& request, gaugeview::WindowSettings settings = {});

    gaugeview::ViewerWindow& window() { return *window_; }
    gaugeview::Viewer& viewer() { return window_->viewer(); }
    HWND handle() const { return window_->handle(); }

    // The pointer at a client point: placed there, then the messages a move sends, with the
    // keys held as a move's message gives them (MK_SHIFT).
    void move_to(POINT client, WPARAM keys = 0);
    // The cursor the window sets when asked at the pointer's place.
    HCURSOR cursor_at(POINT client);
    void press(POINT client);
    void release(POINT client);
    void click(POINT client);
    // A key's press; `repeated` as Windows marks a held key's repeats.
    void key(UINT virtual_key, bool with_ctrl = false, bool repeated = false);
    void shifted_key(UINT virtual_key);
    // The mouse wheel turned by notches, away from the user above 0.
    void wheel(int notches);
    // Frames of the window's timer.
    void frames(int count);

    SIZE client_size() const;
    // The back buffer's picture region, as the window shows it.
    panelhost::Pixels shown_picture() const;
    // A region of the back buffer.
    panelhost::Pixels shown(const RECT& region) const;

  private:
    void press_key(UINT virtual_key, bool with_ctrl, bool with_shift, bool repeated);

    std::unique_ptr<gaugeview::ViewerWindow> window_;
};

// The value of the side panel's line whose label holds `label`; fails the test where there
// is none.
std::string side_value(const std::vector<gaugeview::SideLine>& lines, const std::string& label);
std::string describe(const std::vector<gaugeview::SideLine>& lines);

}  // namespace viewer_window
