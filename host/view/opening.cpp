#include "opening.h"

#include <algorithm>
#include <cstdint>

#include "base/error.h"
#include "panel/panel.h"
#include "pe/pe_file.h"

namespace gaugeview {

using panelhost::Session;

namespace {

// Of the journal and the timeline, the viewer shows the latest key events alone.
constexpr panelhost::Keeping kept_for_the_side_panel{.journal_calls = 0,
                                                     .journal_key_events = 0,
                                                     .timeline = key_events_listed,
                                                     .timeline_end = panelhost::KeptEnd::latest};

}  // namespace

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

// The first error among the problems, as gaugehost tells it.
std::optional<std::string> first_error(const std::vector<gaugehost::PanelProblem>& problems, const std::string& file_name) {
    for (const gaugehost::PanelProblem& problem : problems) {
        if (problem.severity == gaugehost::PanelProblem::Severity::error) return problem.told(file_name);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> read_request(const ViewRequest& request, Shown& shown) {
    shown = {.request = request};
    if (request.panel) {
        try {
            shown.panel = gaugehost::read_panel_file(request.path);
        } catch (const gaugehost::PanelError& error) {
            return error.what();
        }
        const gaugehost::PanelWindow* window = shown.panel->find(request.window);
        if (!window) {
            return shown.panel->file_name + ": no window named " + request.window + "; its windows: " +
                   shown.panel->listed();
        }
        shown.window = *window;
        shown.look = gaugehost::window_look(*shown.panel, *window);
        std::vector<gaugehost::PanelProblem> problems = shown.panel->problems_of(*window);
        problems.insert(problems.end(), shown.look->problems.begin(), shown.look->problems.end());
        std::stable_sort(problems.begin(), problems.end(),
                         [](const auto& a, const auto& b) { return a.line < b.line; });
        return first_error(problems, shown.panel->file_name);
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(request.path, error)) return std::nullopt;
    try {
        panelhost::PeFile::read(request.path);
    } catch (const panelhost::HostError& refused) {
        return panelhost::not_a_gauge_module(request.path.string(), refused.what());
    }
    return std::nullopt;
}

Opened open_session(const Shown& shown, const Controls& controls, const Session* carried) {
    Opened opened;
    const ViewRequest& request = shown.request;
    try {
        if (shown.window) {
            const gaugehost::WindowLook look = shown.look->at_scale(controls.scale);
            opened.session = std::make_unique<Session>(look.look, kept_for_the_side_panel);
            const gaugehost::OpenedWindow window =
                gaugehost::open_window(*opened.session, *shown.panel, *shown.window, look.sizing,
                                       gaugehost::modules_folders(request.gauges_folder, request.path));
            opened.error = first_error(window.problems, shown.panel->file_name);
        } else {
            opened.session = std::make_unique<Session>(panelhost::PanelLook{}, kept_for_the_side_panel);
            opened.session->open({.module = request.path, .gauge = request.gauge, .scale = double(controls.scale)});
        }
    } catch (const panelhost::HostError& error) {
        opened.error = error.what();
    }
    if (opened.error) {
        if (opened.session) opened.session->unload();
        opened.session.reset();
        return opened;
    }
    Session& session = *opened.session;
    session.set_on_misuse(panelhost::OnMisuse::close_gauge);
    if (carried) session.carry_on_from(*carried);
    if (controls.electrics_failed) session.fail(FailureSystem::panel_electrics);
    session.set_night(controls.night);
    session.install();
    session.compose();
    return opened;
}

}  // namespace gaugeview
