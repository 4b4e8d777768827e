#include "window.h"

#include <windowsx.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "commands.h"
#include "cursors.h"
#include "file_dialogs.h"
#include "first_scale.h"
#include "help_overlay.h"
#include "status_line.h"
#include "text_drawing.h"
#include "base/text_format.h"
#include "wide_text.h"

namespace gaugeview {

namespace {

constexpr wchar_t window_class[] = L"gaugeview";
constexpr DWORD window_style = WS_OVERLAPPEDWINDOW;

// What an airspeed control says where it does nothing.
const std::string no_airspeed_read =
    "no gauge shown reads the airspeed (token " + std::to_string(airspeed_token) + ")";

HINSTANCE instance() { return GetModuleHandleW(nullptr); }

// What the frame, the title bar and a menu bar of one row add to the client area.
SIZE frame_size() {
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, window_style, TRUE, 0);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The screen's area less the task bar's and the like, in screen pixels.
RECT work_area() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

SIZE size_of(const RECT& box) { return {box.right - box.left, box.bottom - box.top}; }

// Only the first call registers; later windows reuse the stored atom, and their `procedure`
// argument is ignored. A failed registration is remembered as well, so each later call throws too.
void register_class(WNDPROC procedure) {
    static const ATOM registered = [procedure] {
        WNDCLASSEXW info{.cbSize = sizeof info};
        info.lpfnWndProc = procedure;
        info.hInstance = instance();
        // Shown over the client area wherever on_set_cursor() declines and the default handling
        // takes the class's cursor.
        info.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        info.lpszClassName = window_class;
        return RegisterClassExW(&info);
    }();
    if (!registered) throw std::runtime_error("the viewer's window class cannot be registered");
}

// A menu item's text with its key in the column after the tab. Wine starts that column
// right at the end of the menu's longest text: the spaces keep the two apart there, as
// Windows does of itself.
std::string with_key(const std::string& text, const std::string& key) { return text + "  \t" + key; }

// A control's menu item: its text, then its key, said to act in layout mode alone where it
// stands outside the Layout menu.
std::string item_text(const Control& control) {
    if (control.virtual_key == 0) return control.menu_text;
    const bool in_layout_mode = control.key_mode == KeyMode::layout && control.menu != Menu::layout;
    return with_key(control.menu_text, control.key_name + std::string(in_layout_mode ? " in layout mode" : ""));
}

// The menu bar, every menu's items from the controls, but the Window menu's and the Add
// gauge menu's: those list the panel's windows and the gauges to add, made anew by
// update_window_menu and update_add_menu.
struct MenuBar {
    HMENU bar;
    HMENU add_menu;
};
MenuBar make_menu_bar() {
    MenuBar made{.bar = CreateMenu(), .add_menu = CreatePopupMenu()};
    for (Menu menu : menus) {
        HMENU items = CreatePopupMenu();
        for (const Control& control : controls()) {
            if (control.menu != menu || menu == Menu::window) continue;
            if (control.command == Command::add_gauge) {
                AppendMenuA(items, MF_POPUP, reinterpret_cast<UINT_PTR>(made.add_menu), item_text(control).c_str());
                continue;
            }
            AppendMenuA(items, MF_STRING, static_cast<UINT_PTR>(control.command), item_text(control).c_str());
        }
        AppendMenuA(made.bar, MF_POPUP, reinterpret_cast<UINT_PTR>(items), menu_title(menu));
    }
    return made;
}

HMENU menu_of(HMENU bar, Menu menu) {
    return GetSubMenu(bar, static_cast<int>(std::find(std::begin(menus), std::end(menus), menu) - std::begin(menus)));
}

// The Window menu's item of the panel's window at `index`: the first nine by their
// controls' mnemonics and keys.
std::string window_item_text(std::size_t index, const std::string& name) {
    const auto item = window_item(index);
    const Control* control = item ? control_for_command(*item) : nullptr;
    return control ? with_key(std::string(control->menu_text) + " " + name, control->key_name) : name;
}

// What was done, with the first of the problems found and how many there are.
std::string with_problems(const std::string& done, const std::vector<std::string>& problems) {
    if (problems.empty()) return done;
    if (problems.size() == 1) return done + ", 1 problem: " + problems.front();
    return done + ", " + std::to_string(problems.size()) + " problems, the first: " + problems.front();
}

// The right and bottom edges are outside: a rectangle from 0 to 100 holds x from 0 to 99.
bool inside(const RECT& rect, POINT point) { return PtInRect(&rect, point) != FALSE; }

// The picture lies at the client area's top-left at its own scale: a client point is a
// picture point.
PIXPOINT in_picture(POINT client_point) { return {client_point.x, client_point.y}; }

std::string file_name(const std::string& path) { return panelhost::utf8_text(panelhost::utf8_path(path).filename()); }

// The title bar: the program, and what it shows where it shows anything.
std::wstring window_title(const Viewer& viewer) {
    return wide(viewer.showing() ? "gaugeview - " + viewer.title() : "gaugeview");
}

}  // namespace

ViewerWindow::ViewerWindow(WindowSettings settings) : settings_(std::move(settings)) {
    register_class(&procedure);
    const MenuBar menu_bar = make_menu_bar();
    window_menu_ = menu_of(menu_bar.bar, Menu::window);
    add_menu_ = menu_bar.add_menu;
    window_ = CreateWindowExW(0, window_class, window_title(viewer_).c_str(), window_style, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu_bar.bar, instance(), nullptr);
    if (!window_) {
        throw std::runtime_error("the viewer's window cannot be created (error " + std::to_string(GetLastError()) + ")");
    }
    // The window's messages reach this object from here on; those of its creation needed none.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    RECT client;
    GetClientRect(window_, &client);
    back_buffer_.resize({client.right, client.bottom});

    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SelectObject(back_buffer_.dc(), font);

    tooltip_.emplace(window_);

    airspeed_field_.emplace(
        window_, font, viewer_, [this](const std::string& message) { message_ = message; }, [this] { redraw(); });

    SetTimer(window_, frame_timer_id, static_cast<UINT>(1000 / viewer_.rate_per_second()), nullptr);
    update_menu();
    redraw();
}

ViewerWindow::~ViewerWindow() {
    // Already null when the user closed the window, since WM_NCDESTROY clears it.
    if (!window_) return;
    // Closed by its owner, not by the user: the window goes without ending a message loop.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

void ViewerWindow::open(const ViewRequest& request) {
    const auto error = viewer_.open(request);
    report(error, with_problems("opened " + file_name(panelhost::utf8_text(request.path)), viewer_.side_panel().problems));
    SetWindowTextW(window_, window_title(viewer_).c_str());
    scrolled_rows_ = 0;
    update_menu();
    redraw_whole();
}

void ViewerWindow::show_window(std::size_t window) {
    const auto error = viewer_.show_window(window);
    report(error, with_problems("window " + std::to_string(window + 1) + ": " + viewer_.title(),
                                viewer_.side_panel().problems));
    SetWindowTextW(window_, window_title(viewer_).c_str());
    if (!error) scrolled_rows_ = 0;
}

bool ViewerWindow::open_with_dialog() {
    const auto request = ask_what_to_open(window_, settings_.gauges_folder);
    if (!request || !may_drop_edits()) return false;
    open(*request);
    return true;
}

void ViewerWindow::scale_to_screen() {
    if (!viewer_.showing()) return;
    const panelhost::Pixels& picture = viewer_.picture();
    const int scale = viewer_.scale();
    const RECT work = work_area();
    const int fitting = first_scale({picture.width / scale, picture.height / scale}, frame_size(), size_of(work));
    if (fitting != scale) {
        if (const auto error = viewer_.set_scale(fitting)) message_ = *error;
        update_menu();
        redraw_whole();
    }
    // Where Windows placed it, but moved as far as it takes to lie within the work area.
    RECT box;
    GetWindowRect(window_, &box);
    const SIZE size = size_of(box);
    SetWindowPos(window_, nullptr, std::max(work.left, std::min(box.left, work.right - size.cx)),
                 std::max(work.top, std::min(box.top, work.bottom - size.cy)), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ViewerWindow::show(int how) {
    ShowWindow(window_, how);
    UpdateWindow(window_);
}

std::string ViewerWindow::status_text() const {
    const std::optional<LayoutSelection> selection = viewer_.selection();
    return gaugeview::status_text({.frame = viewer_.frames(),
                                   .paused = viewer_.paused(),
                                   .recording = viewer_.recording(),
                                   .night = viewer_.night(),
                                   .electrics_failed = viewer_.electrics_failed(),
                                   .airspeed_knots = viewer_.airspeed(),
                                   .pointer_units = pointer_ ? viewer_.design_point(*pointer_) : std::nullopt,
                                   .layout_mode = viewer_.layout_mode(),
                                   .selected_line = selection ? selection->line : "",
                                   .snap_units = viewer_.snap(),
                                   .unsaved = viewer_.panel_unsaved(),
                                   .message = message_});
}

std::string ViewerWindow::tooltip_text() const { return tooltip_->text(); }

// Worked out afresh at each call from the buffer's and the picture's sizes, so drawing and hit
// tests use the same boxes with no stored copy to keep in step.
Layout ViewerWindow::layout() const {
    const panelhost::Pixels& picture = viewer_.picture();
    return layout_in(back_buffer_.size(), {picture.width, picture.height});
}

LRESULT CALLBACK ViewerWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<ViewerWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wparam, lparam);
    // Nothing may be thrown through Windows's own frames: what is thrown is shown instead.
    try {
        return self->handle_message(message, wparam, lparam);
    } catch (const std::exception& error) {
        // Nothing is drawn here; the text shows with the next redraw().
        self->message_ = error.what();
        return 0;
    }
}

LRESULT ViewerWindow::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    const POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    switch (message) {
        case WM_TIMER:
            if (wparam == frame_timer_id) on_timer();
            return 0;
        case WM_PAINT: {
            // What a frame marked, or what the system uncovered: the back buffer holds the
            // whole frame, and the paint's clip keeps the blit to the boxes marked.
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window_, &paint);
            back_buffer_.show(dc, paint.rcPaint);
            EndPaint(window_, &paint);
            return 0;
        }
        case WM_ERASEBKGND: return 1;  // the blit covers every pixel
        case WM_GETMINMAXINFO: {
            // A picture larger than the screen is still shown whole, as far as the screen goes.
            auto* sizes = reinterpret_cast<MINMAXINFO*>(lparam);
            sizes->ptMaxTrackSize.x = std::max(sizes->ptMaxTrackSize.x, fitted_frame_.cx);
            sizes->ptMaxTrackSize.y = std::max(sizes->ptMaxTrackSize.y, fitted_frame_.cy);
            return 0;
        }
        case WM_SIZE:
            back_buffer_.resize({LOWORD(lparam), HIWORD(lparam)});
            whole_frame_due_ = true;
            if (!fitting_) redraw();
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lparam) == HTCLIENT && on_set_cursor()) return TRUE;
            break;
        case WM_MOUSEMOVE: on_mouse_move(point, wparam); return 0;
        case WM_MOUSELEAVE:
            tracking_leave_ = false;
            if (!button_held_) {
                tooltip_->hide();
                pointer_.reset();
            }
            return 0;
        case WM_LBUTTONDOWN: on_button_down(point); return 0;
        case WM_LBUTTONUP: on_button_up(point); return 0;
        case WM_CAPTURECHANGED:
            // Another window took the pointer: the drag ends at its last move.
            if (button_held_) {
                button_held_ = false;
                viewer_.release();
                redraw();
            }
            return 0;
        case WM_MOUSEWHEEL: on_wheel(GET_WHEEL_DELTA_WPARAM(wparam)); return 0;
        case WM_KEYDOWN: on_key(wparam, lparam); return 0;
        case WM_COMMAND:
            if (lparam == 0) run(LOWORD(wparam));  // a menu item; controls' notices have a sender
            return 0;
        case WM_INITMENUPOPUP:
            if (reinterpret_cast<HMENU>(wparam) == add_menu_) update_add_menu();
            return 0;
        case WM_CLOSE:
            if (may_drop_edits()) DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            KillTimer(window_, frame_timer_id);
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            window_ = nullptr;
            return 0;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}

void ViewerWindow::on_timer() {
    const double start_ms = now_ms();
    // Once a second of the clock's frames, or of the timer's while paused.
    if (++timer_frames_ % static_cast<unsigned>(viewer_.rate_per_second()) == 0) watch_panel_file();
    viewer_.tick();
    redraw();
    UpdateWindow(window_);  // the blit now, within the frame's measure
    if (settings_.measure_frame_cost) frame_cost_.add(now_ms() - start_ms);
}

bool ViewerWindow::on_set_cursor() {
    POINT point;
    if (!GetCursorPos(&point) || !ScreenToClient(window_, &point) || !inside(layout().picture, point)) return false;
    const PointerLook look = viewer_.pointer_at(in_picture(point));
    SetCursor(viewer_.layout_mode() ? cursor_for(look.layout_grip) : cursor_for(look.cursor));
    return true;
}

void ViewerWindow::on_mouse_move(POINT point, WPARAM keys) {
    const bool over_picture = inside(layout().picture, point);
    pointer_ = over_picture ? std::optional(in_picture(point)) : std::nullopt;
    if (button_held_) {
        if (const auto refused = viewer_.move(in_picture(point), (keys & MK_SHIFT) != 0)) message_ = *refused;
        if (viewer_.layout_mode()) redraw();  // the gauge follows the pointer at once
        return;
    }
    if (!tracking_leave_) {
        TRACKMOUSEEVENT track{.cbSize = sizeof track, .dwFlags = TME_LEAVE, .hwndTrack = window_};
        tracking_leave_ = TrackMouseEvent(&track) != FALSE;
    }
    if (over_picture && !viewer_.layout_mode()) {
        update_tooltip(point);
    } else {
        tooltip_->hide();
    }
}

void ViewerWindow::on_button_down(POINT point) {
    if (!inside(layout().picture, point)) return;
    tooltip_->hide();
    // Held, the pointer stays the window's wherever it goes, until the button is let go.
    SetCapture(window_);
    button_held_ = true;
    pointer_ = in_picture(point);
    viewer_.press(in_picture(point));
    redraw();
}

void ViewerWindow::on_button_up(POINT point) {
    if (!button_held_) return;
    button_held_ = false;
    viewer_.release();
    ReleaseCapture();
    if (inside(layout().picture, point) && !viewer_.layout_mode()) update_tooltip(point);
    redraw();
}

void ViewerWindow::on_wheel(int delta) {
    // A fine wheel turns by parts of a notch: they add up to notches.
    wheel_turned_ += delta;
    const int notches = wheel_turned_ / WHEEL_DELTA;
    wheel_turned_ %= WHEEL_DELTA;
    // Turned away from the user, the wheel scrolls up, back towards the first rows.
    scrolled_rows_ -= notches * rows_a_wheel_notch;
    redraw();
}

void ViewerWindow::on_key(WPARAM virtual_key, LPARAM flags) {
    if (virtual_key == VK_ESCAPE && (help_shown_ || viewer_.layout_mode())) {
        // The help first; in layout mode a drag, else the selection.
        if (help_shown_) {
            help_shown_ = false;
        } else if (viewer_.dragging()) {
            viewer_.cancel_drag();
        } else {
            viewer_.select(std::nullopt);
        }
        redraw_whole();
        return;
    }
    const bool repeated = (flags & (1 << 30)) != 0;
    const Control* control = control_for_key(static_cast<unsigned>(virtual_key), GetKeyState(VK_CONTROL) < 0,
                                             GetKeyState(VK_SHIFT) < 0, viewer_.layout_mode());
    if (control && (control->repeats || !repeated)) run(static_cast<unsigned>(control->command));
}

void ViewerWindow::run(unsigned identifier) {
    if (const Control* control = control_for_command(identifier)) {
        if (control->needs_airspeed && !viewer_.airspeed_read()) {
            message_ = no_airspeed_read;
            redraw();
            return;
        }
        control->act(*this, *control);
        if (!window_) return;  // quit
    } else if (const auto window = window_of(identifier)) {
        show_window(*window);
    } else if (const auto choice = gauge_choice_of(identifier)) {
        report(viewer_.add_gauge(*choice, pointer_.value_or(PIXPOINT{0, 0})), "gauge added");
    } else {
        return;
    }
    update_menu();
    redraw_whole();
}

// The text stays on the status line until another replaces it.
void ViewerWindow::report(const std::optional<std::string>& error, const std::string& done) {
    message_ = error ? *error : done;
}

void ViewerWindow::save_picture() {
    if (const auto path = ask_png_path(window_, "Save the picture", "picture.png")) {
        report(viewer_.save_picture(panelhost::utf8_path(*path)), "saved " + file_name(*path));
    }
}

void ViewerWindow::save_actions() {
    if (const auto path = ask_scenario_path(window_, "actions.txt")) {
        report(viewer_.save_actions(panelhost::utf8_path(*path)), "actions saved as " + file_name(*path));
    }
}

void ViewerWindow::toggle_recording() {
    if (viewer_.recording()) {
        report(viewer_.stop_recording(), "recording written");
    } else if (const auto path = ask_png_path(window_, "Record into an animated PNG", "recording.png")) {
        viewer_.start_recording(panelhost::utf8_path(*path));
        message_ = "recording into " + file_name(*path);
    }
}

void ViewerWindow::update_tooltip(POINT point) { tooltip_->show(viewer_.pointer_at(in_picture(point)).tooltip, point); }

void ViewerWindow::update_menu() {
    HMENU menu = GetMenu(window_);
    auto check = [&](Command command, bool checked) {
        CheckMenuItem(menu, static_cast<UINT>(command), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    };
    for (const Control& control : controls()) {
        if (control.needs_airspeed) {
            EnableMenuItem(menu, static_cast<UINT>(control.command),
                           MF_BYCOMMAND | (viewer_.airspeed_read() ? MF_ENABLED : MF_GRAYED));
        }
        if (control.checked) check(control.command, control.checked(*this, control));
        // The Layout menu's items act in layout mode alone, but the one that enters it.
        if (control.menu == Menu::layout && control.key_mode == KeyMode::layout) {
            EnableMenuItem(menu, static_cast<UINT>(control.command),
                           MF_BYCOMMAND | (viewer_.layout_mode() ? MF_ENABLED : MF_GRAYED));
        }
    }
    update_window_menu();
}

void ViewerWindow::update_window_menu() {
    while (GetMenuItemCount(window_menu_) > 0) DeleteMenu(window_menu_, 0, MF_BYPOSITION);
    const std::vector<std::string> windows = viewer_.windows();
    if (windows.empty()) AppendMenuA(window_menu_, MF_STRING | MF_GRAYED, 0, "No panel shown");
    const std::optional<std::size_t> shown = viewer_.window_shown();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const auto item = window_item(i);
        if (!item) break;  // no identifier left for a menu item
        AppendMenuA(window_menu_, MF_STRING | (shown == i ? MF_CHECKED : MF_UNCHECKED), *item,
                    window_item_text(i, windows[i]).c_str());
    }
}

// Sizes the frame for a client area of `client` pixels. fitted_ keeps the size asked for, not the
// one obtained, so redraw() fits again only when the wanted size changes, and a size the user
// drags the window to lasts until then.
void ViewerWindow::fit(SIZE client) {
    fitted_ = client;
    fitting_ = true;
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectEx(&frame, window_style, TRUE, 0);
    // The adjusted rectangle starts at negative coordinates, so the size is a difference: with
    // borders of 8, a width of 800 runs from -8 to 808 and gives 816.
    resize_frame({frame.right - frame.left, frame.bottom - frame.top});
    // The menu bar may wrap to more rows at the new width: the frame grows by what the
    // client area still lacks.
    RECT now;
    GetClientRect(window_, &now);
    if (now.right != client.cx || now.bottom != client.cy) {
        // If 600 rows were wanted and 580 came out, the frame grows by 20.
        resize_frame({fitted_frame_.cx + client.cx - now.right, fitted_frame_.cy + client.cy - now.bottom});
    }
    fitting_ = false;
}

void ViewerWindow::resize_frame(SIZE frame) {
    // Stored before the call because SetWindowPos() can send WM_GETMINMAXINFO, which reads it to
    // raise the size limit.
    fitted_frame_ = frame;
    SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int ViewerWindow::tallest_side_panel_px() const {
    return std::max<int>(line_height_px, size_of(work_area()).cy - frame_size().cy - status_line_height_px);
}

void ViewerWindow::redraw() {
    const HDC dc = back_buffer_.dc();
    const std::vector<std::string> closed = viewer_.closed_gauges();
    const std::vector<SideRow> rows = side_rows(dc, side_panel_width_px, viewer_.side_panel(), closed);
    // A gauge closed since the last frame is told on the status line too, where it is seen.
    if (closed.size() > closed_told_) message_ = closed.back();
    closed_told_ = closed.size();
    const panelhost::Pixels& picture = viewer_.picture();
    // The window grows with the side panel as far as the screen goes; its rows scroll beyond.
    const int side_panel_height = std::min(side_panel_height_px(rows), tallest_side_panel_px());
    const SIZE wanted = fitting_client({picture.width, picture.height}, side_panel_height);
    if (wanted.cx != fitted_.cx || wanted.cy != fitted_.cy) fit(wanted);

    const SIZE client = back_buffer_.size();
    const Layout parts = layout();
    scrolled_rows_ = std::clamp(scrolled_rows_, 0, scrollable_rows(parts.side_panel, rows));
    const auto same_box = [](const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; };
    const bool whole = whole_frame_due_ || !same_box(parts.picture, shown_parts_.picture) ||
                       !same_box(parts.side_panel, shown_parts_.side_panel) ||
                       !same_box(parts.status_line, shown_parts_.status_line);
    shown_parts_ = parts;
    if (whole) {
        picture_changes_.forget();
        shown_rows_.clear();
    }
    std::vector<RECT> changed;

    std::vector<RECT> picture_boxes =
        picture_changes_.update(picture, viewer_.picture_composition(), viewer_.picture_painted());
    const std::optional<LayoutMarks> marks =
        viewer_.layout_mode() ? std::optional(LayoutMarks{viewer_.selection(), viewer_.guides()}) : std::nullopt;
    const bool marks_moved =
        marks.has_value() != shown_marks_.has_value() || (marks && !same_place(*marks, *shown_marks_));
    // The picture again under the marks that were, and beneath those that are.
    if (marks_moved) picture_boxes = {{0, 0, picture.width, picture.height}};
    shown_marks_ = marks;
    for (const RECT& box : picture_boxes) {
        back_buffer_.put_picture(picture, backdrop, box);
        changed.push_back(box);
    }
    // Opaque, the marks drawn again where the picture did not change leave its pixels as they were.
    if (marks && !picture_boxes.empty()) draw_layout_marks(dc, parts.picture, *marks);
    if (whole) {
        fill_box(dc, {0, parts.picture.bottom, parts.picture.right, parts.status_line.top}, backdrop);
        fill_box(dc, {parts.side_panel.right, 0, client.cx, parts.status_line.top}, backdrop);
    }

    if (scrolled_rows_ != shown_scrolled_rows_) shown_rows_.clear();
    for (const RECT& box : draw_side_panel(dc, parts.side_panel, rows, scrolled_rows_, shown_rows_)) {
        changed.push_back(box);
    }
    shown_rows_ = rows;
    shown_scrolled_rows_ = scrolled_rows_;

    const std::string status = status_text();
    if (whole || status != shown_status_) {
        fill_box(dc, parts.status_line, panel_colour);
        RECT status_box = parts.status_line;
        InflateRect(&status_box, -text_margin_px, 0);
        draw_line(dc, status_box, status, text_colour);
        changed.push_back(parts.status_line);
        shown_status_ = status;
    }
    if (help_shown_) draw_help_overlay(dc, {0, 0, client.cx, client.cy}, viewer_.layout_mode());
    // The help overlay covers the frame: the frame drawn whole while it is shown, and once
    // after. Cleared last, so that a frame cut short by what was thrown is drawn whole next.
    whole_frame_due_ = help_shown_;

    if (whole) {
        InvalidateRect(window_, nullptr, FALSE);
        return;
    }
    for (const RECT& box : changed) InvalidateRect(window_, &box, FALSE);
}

void ViewerWindow::redraw_whole() {
    whole_frame_due_ = true;
    redraw();
}

}  // namespace gaugeview
