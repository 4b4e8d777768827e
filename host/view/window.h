// The viewer window: registers its class, creates the window with its menu bar, and turns
// the window's messages into the viewer's calls: the timer into frames, the mouse into
// hovers, clicks and held drags, keys and menu items into the controls of commands.h. Each
// frame draws into the back buffer what changed since the last (of the picture, the side
// panel's rows, the status line, layout mode's marks) and blits those boxes alone; a resize,
// a scale, a window shown, a command and the help overlay draw the whole frame.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "airspeed_field.h"
#include "commands.h"
#include "back_buffer.h"
#include "frame_cost.h"
#include "layout_marks.h"
#include "layout.h"
#include "picture_changes.h"
#include "pointer_tooltip.h"
#include "side_panel_drawing.h"
#include "viewer.h"

namespace gaugeview {

// A question the window asks before it does what cannot be undone: overwrite a panel.cfg
// that changed on disk, or leave edits unsaved. Cancel only where `can_cancel`.
enum class Answer { yes, no, cancel };
using Asker = std::function<Answer(const std::string& question, bool can_cancel)>;

struct WindowSettings {
    bool measure_frame_cost = false;  // the cost of every timer frame kept
    // Where a panel opened with Ctrl+O has its modules, as --gauges gave it; none: where
    // the simulator looks, as gaugehost does.
    std::optional<std::filesystem::path> gauges_folder;
    // Who answers the window's questions; none: a message box asks the user.
    Asker ask;
};

class ViewerWindow {
  public:
    // The timer that runs the frames.
    static constexpr UINT_PTR frame_timer_id = 1;
    // Rows of the side panel that a notch of the mouse wheel scrolls.
    static constexpr int rows_a_wheel_notch = 3;

    // Creates the window, hidden until show(); throws std::runtime_error where Windows
    // cannot make it.
    explicit ViewerWindow(WindowSettings settings = {});
    ~ViewerWindow();
    ViewerWindow(const ViewerWindow&) = delete;
    ViewerWindow& operator=(const ViewerWindow&) = delete;

    // Opens what the request names and fits the window to it; where it cannot, what is
    // open stays and the status line shows gaugehost's words for why. The status line
    // tells the first of a panel window's problems, the side panel every one.
    void open(const ViewRequest& request);
    // Asks for a .gau or a panel.cfg with the open dialog; false when none was chosen.
    bool open_with_dialog();
    // Draws what is open at the largest scale at which the whole window fits the screen's
    // work area (first_scale.h).
    void scale_to_screen();
    void show(int how);

    HWND handle() const { return window_; }
    // Whether the window is still there: Quit and the close box destroy it.
    bool open_on_screen() const { return window_ != nullptr; }
    Viewer& viewer() { return viewer_; }
    const Viewer& viewer() const { return viewer_; }
    const FrameCost& frame_cost() const { return frame_cost_; }

    // What the window shows, as its controls hold it.
    std::string status_text() const;
    std::string tooltip_text() const;  // read from the tooltip control; empty: none shown
    bool help_shown() const { return help_shown_; }
    HWND airspeed_field() const { return airspeed_field_->handle(); }  // visible while typing
    std::uint32_t frame() const { return viewer_.frames(); }
    // The side panel's rows below its first, the airspeed's, that lie above those shown.
    int side_panel_scrolled_rows() const { return scrolled_rows_; }
    HMENU add_menu() const { return add_menu_; }
    Layout layout() const;
    const BackBuffer& back_buffer() const { return back_buffer_; }

  private:
    // The controls' rows hold what each does to the window.
    friend std::span<const Control> controls();

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);

    // A control's command, a Window menu item or a gauge of the Add gauge menu.
    void run(unsigned command);
    void on_key(WPARAM virtual_key, LPARAM flags);
    void on_timer();
    bool on_set_cursor();
    // `keys` as the message gives them: MK_SHIFT keeps a gauge's aspect in layout mode.
    void on_mouse_move(POINT point, WPARAM keys);
    void on_button_down(POINT point);
    void on_button_up(POINT point);
    // The wheel turned by `delta`, WHEEL_DELTA a notch, away from the user above 0.
    void on_wheel(int delta);

    // Shows `error` on the status line where there is one, else `done`.
    void report(const std::optional<std::string>& error, const std::string& done = "");
    void show_window(std::size_t window);
    void save_picture();
    // Writes what was done since the start as a scenario, where the save dialog names.
    void save_actions();
    void set_snap(int grid_units);
    // Saves the panel.cfg, asking first where it changed on disk; false where it was not saved.
    bool save_panel();
    // Asks what to do with unsaved edits before they would be lost: saved, dropped, or the
    // step not taken; true where it may go on.
    bool may_drop_edits();
    Answer ask(const std::string& question, bool can_cancel);
    void toggle_recording();
    // The Add gauge menu listing the gauges that can be added, or why none can.
    void update_add_menu();
    // The Add gauge menu at the pointer, in layout mode; the gauge chosen is added there.
    void add_gauge_at_pointer();
    // The panel.cfg's file name, as messages name it.
    std::string panel_file_name() const;
    // Tells once on the status line that the panel.cfg changed on disk.
    void watch_panel_file();
    void update_tooltip(POINT point);
    void update_menu();
    void update_window_menu();
    // Sizes the window for a client area of `client` pixels.
    void fit(SIZE client);
    // The side panel's height that the window can show on the screen's work area.
    int tallest_side_panel_px() const;
    void resize_frame(SIZE frame);
    // Draws what changed of the frame into the back buffer, first fitting the window where
    // the picture's or the side panel's size changed, and marks those boxes for their blit.
    void redraw();
    // The same, the whole frame drawn and blitted.
    void redraw_whole();

    HWND window_ = nullptr;
    HMENU window_menu_ = nullptr;  // the menu bar's Window menu, listing the panel's windows
    HMENU add_menu_ = nullptr;     // the Layout menu's Add gauge menu, listing the gauges to add
    std::optional<PointerTooltip> tooltip_;  // made once the window is there
    std::optional<AirspeedField> airspeed_field_;  // made once the window is there
    Viewer viewer_;
    BackBuffer back_buffer_;
    FrameCost frame_cost_;
    WindowSettings settings_;
    bool help_shown_ = false;
    bool button_held_ = false;     // pressed over the picture, not yet let go
    bool tracking_leave_ = false;  // WM_MOUSELEAVE asked for
    bool fitting_ = false;         // inside fit(): the size changes are its own
    SIZE fitted_{0, 0};            // the client size last fitted to
    SIZE fitted_frame_{0, 0};      // and the window's size for it
    std::string message_;
    std::size_t closed_told_ = 0;  // the gauges closed, as the status line last told them
    int scrolled_rows_ = 0;        // kept within the side panel's rows at every redraw
    int wheel_turned_ = 0;         // the part of a notch the wheel turned, not yet scrolled
    std::optional<PIXPOINT> pointer_;  // over the picture, in its pixels; none: elsewhere
    unsigned timer_frames_ = 0;        // the timer's messages, which watch the panel.cfg's file

    // The frame as the back buffer holds it, against which the next draws its changes.
    bool whole_frame_due_ = true;  // its contents undefined, or drawn over by the help overlay
    PictureChanges picture_changes_;
    Layout shown_parts_{};
    std::vector<SideRow> shown_rows_;
    int shown_scrolled_rows_ = 0;
    std::string shown_status_;
    std::optional<LayoutMarks> shown_marks_;  // none: out of layout mode
};

}  // namespace gaugeview
