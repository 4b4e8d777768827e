/*
 * Turns a request into a running session in two steps: read_request reads and checks the file and
 * settles which window is shown, then open_session opens its gauges with the viewer's controls.
 * Between them, in_window and with_text derive another Shown, for another window or for edited
 * text, without opening a gauge. The scale is applied only at opening, so one Shown can be opened
 * again at another. Refusals come back as text; a session that fails to open comes back as an
 * Opened with its error and no session.
 */
#include "opening.h"
#include "base/utf8_path.h"

#include <algorithm>
#include <cstdint>

#include "base/error.h"
#include "base/text_fields.h"
#include "pe/pe_file.h"

namespace gaugeview {

using gaugehost::PanelProblem;
using panelhost::Session;

namespace {

// Of the journal and the timeline, the viewer shows the latest key events alone.
constexpr panelhost::Keeping kept_for_the_side_panel{.journal_calls = 0,
                                                     .journal_key_events = 0,
                                                     .timeline = key_events_listed,
                                                     .timeline_end = panelhost::KeptEnd::latest};

}  // namespace

// Works on a copy of the sizing, so a scale can be tried while `shown` stays as it is. Without a
// look, as for a module opened by itself, there is nothing to measure and the answer is none.
std::optional<std::string> too_large(const Shown& shown, int scale) {
    if (!shown.look) return std::nullopt;
    gaugehost::WindowSizing sizing = shown.look->sizing;
    sizing.scale = scale;
    const PIXPOINT size = sizing.size_px();
    const std::optional<std::string> error = panelhost::too_large_to_draw(size.x, size.y);
    if (!error) return std::nullopt;
    return "scale " + std::to_string(scale) + ": " + *error;
}

namespace {

// Each problem as gaugehost tells it on standard error, without its name before it, in line
// order.
std::vector<std::string> told(std::vector<PanelProblem> problems, const std::string& file_name) {
    gaugehost::sort_by_line(problems);
    std::vector<std::string> lines;
    for (const PanelProblem& problem : problems) lines.push_back(problem.told(file_name));
    return lines;
}

// The panel's window opened into the session: its problems, and the gauges marked unopened.
void open_panel_window(const Shown& shown, const gaugehost::WindowSizing& sizing, Opened& opened) {
    const gaugehost::PanelFile& file = *shown.panel;
    const gaugehost::PanelWindow& window = shown.panel_window();
    const gaugehost::OpenedWindow lines = gaugehost::open_window(
        *opened.session, window, sizing, gaugehost::modules_folders(shown.request.gauges_folder, shown.request.path));
    // Counted before open_session goes on to install and compose, so it takes in only the gauges
    // closed during opening.
    opened.unopened = opened.session->closed().size();
    // The session's gauges are the drawn lines', in their order, until one closes.
    auto gauge = opened.session->gauges().begin();
    // A box not drawn gets a null gauge and leaves the iterator where it is: drawn, not drawn,
    // drawn gives the first gauge, null, the second. Each box adds one entry, so the indexes of
    // opened.lines match those of lines.boxes.
    for (const gaugehost::PlacedBox& box : lines.boxes) {
        opened.lines.push_back({.box = {.position_px = box.position_px, .size_px = box.size_px},
                                .gauge = box.drawn ? (gauge++)->gauge : nullptr});
    }
    // Problems of the file, of the look and of the opening are joined first, so that `told` sorts
    // them by line across all three.
    std::vector<PanelProblem> problems = file.problems_of(window);
    problems.insert(problems.end(), shown.look->problems.begin(), shown.look->problems.end());
    problems.insert(problems.end(), lines.problems.begin(), lines.problems.end());
    opened.problems = told(std::move(problems), file.file_name);
}

}  // namespace

// panel_text is written only for a panel; for a module it keeps what it held.
std::optional<std::string> read_request(const ViewRequest& request, Shown& shown, std::string& panel_text) {
    shown = {.request = request};
    if (request.panel) {
        try {
            panel_text = gaugehost::read_panel_text(request.path);
        } catch (const gaugehost::PanelError& error) {
            return error.what();
        }
        shown.panel = gaugehost::parse_panel_text(panel_text, request.path);
        const gaugehost::PanelFile& file = *shown.panel;
        if (file.windows.empty()) return gaugehost::no_window_problem().told(file.file_name);
        const gaugehost::PanelWindow* window = file.asked(request.window);
        // Counts on `asked` giving null only where the request names a window, as *request.window
        // needs one; a file without windows has been turned away above.
        if (!window) return file.no_window_named(*request.window);
        // `window` points into file.windows, so the subtraction gives its index. It is worked out
        // before the assignment replaces the panel that `file` and `window` refer to.
        shown = in_window(shown, static_cast<std::size_t>(window - file.windows.data()));
        return std::nullopt;
    }
    std::error_code error;
    // A path that is no regular file passes here without an error, which leaves it to open_session
    // to meet.
    if (!std::filesystem::is_regular_file(request.path, error)) return std::nullopt;
    try {
        // Read only for the exception it throws on a file it refuses; the result is dropped.
        panelhost::PeFile::read(request.path);
    } catch (const panelhost::HostError& refused) {
        return panelhost::not_a_gauge_module(panelhost::utf8_text(request.path), refused.what());
    }
    return std::nullopt;
}

// Needs a Shown with a panel and an index within its windows; the look is worked out anew for that
// window.
Shown in_window(const Shown& shown, std::size_t window) {
    Shown other{.request = shown.request, .panel = shown.panel, .window = window};
    other.look = gaugehost::window_look(*other.panel, other.panel_window());
    return other;
}

// The window is followed by its section's name, as an edit can shift the indexes: if the first of
// three windows is deleted, the second is found at 0. If the name is gone, the first window is
// shown. `edited` must not be `shown` itself, whose look is still read after `edited` is assigned;
// on an error it is left untouched.
std::optional<std::string> with_text(const Shown& shown, std::string_view text, std::string_view section,
                                     bool same_look, Shown& edited) {
    gaugehost::PanelFile file = gaugehost::parse_panel_text(text, shown.request.path);
    if (file.windows.empty()) return gaugehost::no_window_problem().told(file.file_name);
    const std::string wanted = panelhost::lower(section);
    const auto named =
        std::find_if(file.windows.begin(), file.windows.end(),
                     [&](const gaugehost::PanelWindow& window) { return panelhost::lower(window.section) == wanted; });
    const bool found = named != file.windows.end();
    const bool same_window = found && panelhost::lower(shown.panel_window().section) == wanted;
    const std::size_t window = found ? static_cast<std::size_t>(named - file.windows.begin()) : 0;
    edited = {.request = shown.request, .panel = std::move(file), .window = window};
    // The old look is reused only when the caller vouches for it and the window is the one shown
    // before; otherwise it could be another window's.
    edited.look = same_look && same_window ? shown.look : gaugehost::window_look(*edited.panel, edited.panel_window());
    return std::nullopt;
}

Opened open_session(const Shown& shown, const Controls& controls, const Session* carried) {
    Opened opened;
    try {
        if (shown.panel) {
            const gaugehost::WindowLook look = shown.look->at_scale(controls.scale);
            opened.session = std::make_unique<Session>(look.look, kept_for_the_side_panel);
            open_panel_window(shown, look.sizing, opened);
        } else {
            // A module by itself has no window to size, so it gets a default look and the scale
            // goes to the gauge.
            opened.session = std::make_unique<Session>(panelhost::PanelLook{}, kept_for_the_side_panel);
            opened.session->open(
                {.module = shown.request.path, .gauge = shown.request.gauge, .scale = double(controls.scale)});
        }
    } catch (const panelhost::HostError& error) {
        opened.error = error.what();
    }
    if (opened.error) {
        // The session is null if its constructor was what threw.
        if (opened.session) opened.session->unload();
        opened.session.reset();
        return opened;
    }
    Session& session = *opened.session;
    session.set_on_misuse(panelhost::OnMisuse::close_gauge);
    // Tokens, failure and night all go in before install and compose, so that the first picture
    // already shows them. A carried session takes the place of controls.tokens only; the electrics
    // and night come from the controls either way.
    carried ? session.carry_on_from(*carried) : session.set_tokens(controls.tokens);
    if (controls.electrics_failed) session.fail(FailureSystem::panel_electrics);
    session.set_night(controls.night);
    session.install();
    session.compose();
    return opened;
}

}  // namespace gaugeview
